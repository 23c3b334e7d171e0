#pragma once

#include "SceneSurface.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPointer>
#include <QWindow>

#include <memory>

// The scene as a native GL window with a context of its own, embedded in the form with a window
// container; the boxes are native child windows above it. Each frame goes straight into the
// window's buffers and Qt's swap shows it: no offscreen framebuffer and no composition.
class TNativeScene : public TSceneSurface {
public:
    explicit TNativeScene(QWidget* parent);
    ~TNativeScene() override;

    QWidget* Widget() override;
    bool BeginFrame() override;
    QSize PixelSize() const override;
    void Present() override;
    void PlaceAbove(QWidget* box) override;
    void RepaintBox(QWidget* box) override;

private:
    class TWindow : public QWindow {
    public:
        explicit TWindow(TNativeScene& scene);

    protected:
        void exposeEvent(QExposeEvent* e) override;
        bool event(QEvent* e) override;

    private:
        TNativeScene& scene;
    };

    bool EnsureContext();

    // The container owns the window, and the container's parent owns it; the scene takes both
    // down first, since they call back into it.
    QPointer<TWindow> window;
    QPointer<QWidget> container;
    // Made on the first frame the window can take, and again should the driver lose it.
    std::unique_ptr<QOpenGLContext> context;
    QOffscreenSurface compileSurface;
};
