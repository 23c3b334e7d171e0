#include "ProcessStart.h"

#include "FloatingPoint.h"
#include "RasterizerThreads.h"

#include <QCoreApplication>

void PrepareProcess() {
    MaskFloatingPointExceptions();
    RasterizeInTheDrawingThread();
    // A GL widget moved to another top-level window keeps its context instead of getting a new one
    // that shares with the new window's. Mesa keeps the default texture, which the labels upload
    // into every frame, in the share group, and crashes uploading to it once a context that used
    // it has been destroyed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

namespace {
QCoreApplication* keptApplication = nullptr; // reachable to the end, so not a leak
}

void KeepUntilExit(QCoreApplication* application) {
    keptApplication = application;
}
