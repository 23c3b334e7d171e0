#pragma once

#include "SceneSurface.h"

#include <QOpenGLContext>
#include <QWindow>

#include <memory>

// The scene as a native GL window with a context of its own, in a window container that fills
// the form. Each frame goes straight into the window's buffers and the context's swap shows it:
// no offscreen framebuffer and no composition. The container owns the window, the form the
// container.
class TNativeScene : public QWindow, public TSceneSurface {
public:
    TNativeScene(QWidget* parent, TContextStart startContext);

    bool BeginFrame() override;
    QSize PixelSize() const override;
    void Present() override;
    QWidget* Widget() override { return container; }
    bool IsNativeWindow() const override { return true; }

protected:
    bool event(QEvent* e) override;

private:
    QWidget* container;
    TContextStart startContext;
    // Made by the first frame on the window's surface and kept while the surface lives; as a
    // member it goes before the window's surface does.
    std::unique_ptr<QOpenGLContext> context;
    bool noContext = false; // the platform gives none: frames run undrawn
};
