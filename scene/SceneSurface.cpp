#include "SceneSurface.h"

#include "ComposedScene.h"
#include "NativeScene.h"
#include "PlainScene.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QScreen>
#include <QString>
#include <QWidget>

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

bool TooShallowToPaint(const QScreen* screen) {
    return screen != nullptr && screen->depth() < 15;
}

namespace {

// Asked once, of a context that is never bound to a surface: the scene's own is made by its
// first frame.
bool MakesGLContexts() {
    QOpenGLContext probe;
    return probe.create();
}

} // namespace

TSceneSurface* CreateSceneSurface(QWidget* parent, TContextStart startContext) {
    TSceneKind kind = SceneKindOf(QGuiApplication::platformName());
    if (kind != TSceneKind::Plain && (TooShallowToPaint(parent->screen()) || !MakesGLContexts())) {
        kind = TSceneKind::Plain;
    }
    switch (kind) {
    case TSceneKind::Native:
        return new TNativeScene(parent, startContext);
    case TSceneKind::Composed:
        return new TComposedScene(parent, startContext);
    case TSceneKind::Plain:
        break;
    }
    return new TPlainScene(parent);
}
