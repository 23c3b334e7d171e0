#include "RasterizerThreads.h"

#include <QByteArray>
#include <QtGlobal>

void RasterizeInTheDrawingThread() {
    if (!qEnvironmentVariableIsSet("LP_NUM_THREADS")) {
        qputenv("LP_NUM_THREADS", "0");
    }
}
