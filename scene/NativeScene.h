#pragma once

#include "GlxContext.h"
#include "SceneSurface.h"

#include <QWindow>

#include <memory>

// The scene as a native GL window in a window container that fills the form. Each frame goes
// straight into the window's buffers and the context's swap shows it: no offscreen framebuffer
// and no composition. The context is the scene's own, on an X connection of its own
// (GlxContext.h): Qt makes and places the window, the scene draws into it. The container owns
// the window, the form the container.
class TNativeScene : public QWindow, public TSceneSurface {
public:
    TNativeScene(QWidget* parent, TContextStart startContext);
    ~TNativeScene() override;

    bool BeginFrame() override;
    QSize PixelSize() const override;
    void Present() override;
    QWidget* Widget() override { return container; }
    bool IsNativeWindow() const override { return true; }
    void Cover(const QRegion& covered) override;

    // Whether a context is current on the window after a frame began.
    bool HasContext() const { return context != nullptr && !noContext; }

protected:
    bool event(QEvent* e) override;

private:
    QWidget* container;
    TContextStart startContext;
    std::unique_ptr<TGlxContext> context; // made by the first frame
    bool noContext = false;               // none can be made: frames run undrawn
};
