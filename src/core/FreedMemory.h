#pragma once
// The viewer keeps freed picture memory in the heap so the next photo reuses
// pages already mapped (see KeepPictureMemoryMapped; pictures in huge pages
// go back to the system as they are freed). Once the program has
// been quiet for a moment after freeing pictures or a folder's tiles, that
// memory is handed back to the system: a quick walk through a folder keeps
// its mapped pages, and a photo looked at for a while holds only its own.
//
// Schedules the return (the last call counts: it runs delayMs after it).
// Needs a running application; without one it does nothing.
void ReturnFreedMemorySoon(int delayMs = 2000);

// Returns the memory freed so far to the system at once. The image page does
// so before a full picture decodes on a worker: the picture let go was freed
// into another thread's heap, where the new one could not reuse it, and both
// would stay resident until the quiet moment above.
void ReturnFreedMemoryNow();
