#include "ProcessStart.h"

#include "Allocator.h"
#include "FloatingPoint.h"

void PrepareProcess() {
    MaskFloatingPointExceptions();
    KeepFrameBuffersInTheHeap();
}
