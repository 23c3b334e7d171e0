#include "RasterizerThreads.h"

#include "EnvironmentDefault.h"

void RasterizeInTheDrawingThread() {
    SetUnlessTheUserHas("LP_NUM_THREADS", "0");
}
