#pragma once

// Every frame the window system's compositor takes a fresh window-sized image of the widgets and
// frees it again. Left to itself the C library hands such blocks back to the kernel at once and
// maps them anew the next frame, paying for page faults and zero-filling each time; this keeps
// them in the heap for reuse. Call it once at start-up. No effect where the C library has no such
// setting.
void KeepFrameBuffersInTheHeap();
