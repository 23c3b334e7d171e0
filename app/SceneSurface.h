#pragma once

#include <QSize>

#include <functional>
#include <memory>
#include <utility>

class QWidget;

// Where the frames are drawn: a surface filling the form's client area. A native GL window with
// its own context (NativeScene.h), where the platform can stack native child windows above it; a
// GL widget that Qt composes with the other widgets (ComposedScene.h), where it cannot; a plain
// widget where there is no GL window to be had (PlainScene.h). The form does not care which one
// it has.
class TSceneSurface {
public:
    TSceneSurface() = default;
    TSceneSurface(const TSceneSurface&) = delete;
    TSceneSurface& operator=(const TSceneSurface&) = delete;
    virtual ~TSceneSurface() = default;

    // The widget that fills the client area.
    virtual QWidget* Widget() = 0;
    // Makes the scene's context current for one frame. False while it has no valid context: no
    // frame may be drawn then, since the GL calls would land in whatever context is current.
    virtual bool BeginFrame() = 0;
    // The drawing area in device pixels.
    virtual QSize PixelSize() const = 0;
    // Hands the finished frame to Qt, which shows it.
    virtual void Present() = 0;
    // Lays a readout box over the scene.
    virtual void PlaceAbove(QWidget* box) = 0;
    // Gets a box's new text onto the screen with this frame.
    virtual void RepaintBox(QWidget* box) = 0;

    // From now on onContextReady runs with the context current, once for every context the scene
    // gets: display lists live in a context, so a new one needs them compiled again.
    virtual void Start(std::function<void()> onContextReady) {
        contextReady = std::move(onContextReady);
    }

protected:
    void ContextReady() const {
        if (contextReady) {
            contextReady();
        }
    }

private:
    std::function<void()> contextReady;
};

// The scene this platform can show: the plain one where it can give no GL window at all (no GL,
// or a platform plugin without windows of its own such as "offscreen" or "minimal").
std::unique_ptr<TSceneSurface> CreateSceneSurface(QWidget* parent);
