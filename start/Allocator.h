#pragma once

// Where Qt composes a GL widget with the other widgets, it takes a fresh window-sized image every
// frame and frees it again. Left to itself the C library hands such blocks back to the kernel at
// once and maps them anew the next frame, paying for page faults and zero-filling each time; this
// keeps them in the heap for reuse, at the cost of up to 128 MiB of free heap not handed back.
// Only for a composed scene: with a native GL window there are no such copies, and the setting
// buys nothing. No effect where the C library has no such setting.
void KeepFrameBuffersInTheHeap();
