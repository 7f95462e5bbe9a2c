#pragma once
// The viewer keeps a few picture-sized buffers (the picture, its render and
// the fitted copy: about 70 MB each for a 24-megapixel photo) and replaces
// them at every photo. Where the system offers huge pages, pictures are
// mapped on their own in them (imaging/PictureMemory.h), and fresh ones cost
// little. Elsewhere the C library by default hands blocks that large straight
// back to the system and maps fresh zeroed pages for the next photo, which
// costs as much as a third of decoding it. Called once at start-up, this
// keeps freed heap blocks in the program's heap, so the next photo reuses
// memory that is already mapped.
void KeepPictureMemoryMapped();
