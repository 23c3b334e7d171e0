#pragma once

// Mesa's software renderer, llvmpipe, rasterizes on a thread per core by default. Each label
// upload replaces the image of a texture that queued draws still read, so the renderer waits for
// those threads three times a frame; at the window's size the waits cost more than the threads
// give. This asks llvmpipe to rasterize in the drawing thread (LP_NUM_THREADS=0), unless the user
// has set LP_NUM_THREADS, to any value or none: theirs stays. Other GL drivers do not read it.
// Call it before the GL driver is loaded.
void RasterizeInTheDrawingThread();
