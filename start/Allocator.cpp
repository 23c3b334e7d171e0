#include "Allocator.h"

#include <cstdlib> // names the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFrameBuffersInTheHeap() {
#if defined(__GLIBC__)
    // Blocks up to 32 MiB (the most the library allows; a 4K window at 4 bytes a pixel) come from
    // the heap, and the heap's top is not trimmed below 128 MiB of free space.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}
