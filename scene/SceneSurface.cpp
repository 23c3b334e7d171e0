#include "SceneSurface.h"

#include "ComposedScene.h"
#include "NativeScene.h"
#include "PlainScene.h"

#include <QGuiApplication>
#include <QString>

TSceneKind SceneKindOf(const QString& platformName) {
    // X11 stacks native child windows above a GL window: the scene is a window of its own and
    // nothing is composed. Qt 6.4's Wayland plugin draws native child widgets into the top-level's
    // buffer, under a GL window, where they would not show: there Qt composes the scene with the
    // boxes. The other plugins have no GL windows or, like "offscreen" with a display at hand,
    // crash when one is shown.
    if (platformName == "xcb") {
        return TSceneKind::Native;
    }
    if (platformName.startsWith("wayland")) {
        return TSceneKind::Composed;
    }
    return TSceneKind::Plain;
}

TSceneSurface* CreateSceneSurface(QWidget* parent, TContextStart startContext) {
    switch (SceneKindOf(QGuiApplication::platformName())) {
    case TSceneKind::Native:
        return new TNativeScene(parent, startContext);
    case TSceneKind::Composed:
        return new TComposedScene(parent, startContext);
    case TSceneKind::Plain:
        break;
    }
    return new TPlainScene(parent);
}
