#pragma once

// What the process sets up before anything else, in this order: every floating-point exception
// masked, then the heap told to keep window-sized buffers. Call it first, before the application
// object exists.
void PrepareProcess();
