#include "ProcessStart.h"

#include "Allocator.h"
#include "FloatingPoint.h"
#include "RasterizerThreads.h"
#include "SceneSurface.h"

#include <QGuiApplication>

void PrepareProcess() {
    MaskFloatingPointExceptions();
    RasterizeInTheDrawingThread();
}

void PrepareForPlatform() {
    if (SceneKindOf(QGuiApplication::platformName()) == TSceneKind::Composed) {
        KeepFrameBuffersInTheHeap();
    }
}
