#include "ProcessStart.h"

#include "Allocator.h"
#include "CharacterEncoding.h"
#include "FloatingPoint.h"
#include "RasterizerThreads.h"
#include "SceneSurface.h"

#include <QGuiApplication>

void PrepareProcess() {
    MaskFloatingPointExceptions();
    RasterizeInTheDrawingThread();
    UseUtf8WhereNoLocaleIsSet();
}

void PrepareForPlatform() {
    if (SceneKindOf(QGuiApplication::platformName()) == TSceneKind::Composed) {
        KeepFrameBuffersInTheHeap();
    }
}
