#include "SceneSurface.h"

#include "ComposedScene.h"
#include "NativeScene.h"
#include "PlainScene.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QString>

std::unique_ptr<TSceneSurface> CreateSceneSurface(QWidget* parent) {
    const QString platform = QGuiApplication::platformName();
    // Native child windows stack above a GL window on X11, Windows and macOS. Qt 6.4's Wayland
    // plugin draws native child widgets into the top-level's buffer instead, under the GL window,
    // so there the scene is composed with the boxes. Other plugins either have no GL windows or,
    // like "offscreen" with a display at hand, crash when one is shown.
    const bool native = platform == "xcb" || platform == "windows" || platform == "cocoa";
    const bool composed = platform.startsWith("wayland");
    if (!native && !composed) {
        return std::make_unique<TPlainScene>(parent);
    }
    QOpenGLContext probe;
    if (!probe.create()) {
        return std::make_unique<TPlainScene>(parent);
    }
    if (native) {
        return std::make_unique<TNativeScene>(parent);
    }
    return std::make_unique<TComposedScene>(parent);
}
