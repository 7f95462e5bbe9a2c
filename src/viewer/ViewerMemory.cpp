#include "viewer/ViewerMemory.h"

#include <malloc.h>

void KeepPictureMemoryMapped()
{
    // Large blocks from the heap instead of separate mappings, and the heap is
    // not trimmed below 1 GiB of free space.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}
