#include "ComposedScene.h"

#include "Allocator.h"

TComposedScene::TWidget::TWidget(QWidget* parent, TComposedScene& scene)
    : QOpenGLWidget(parent), scene(scene) {
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    // The frame clears to an alpha of 0. A framebuffer without alpha keeps that from the window:
    // where the window has an alpha channel (client-side decorations on Wayland), it would be
    // see-through.
    setTextureFormat(GL_RGB8);
}

void TComposedScene::TWidget::initializeGL() {
    scene.ContextReady();
}

TComposedScene::TComposedScene(QWidget* parent) : widget(new TWidget(parent, *this)) {
    KeepFrameBuffersInTheHeap(); // composition copies the window every frame
}

TComposedScene::~TComposedScene() {
    delete widget.data();
}

QWidget* TComposedScene::Widget() {
    return widget;
}

bool TComposedScene::BeginFrame() {
    if (widget == nullptr) {
        return false;
    }
    if (!widget->isValid()) {
        widget->update(); // a paint pass gives the widget its context
        return false;
    }
    widget->makeCurrent();
    return true;
}

QSize TComposedScene::PixelSize() const {
    return widget ? widget->size() * widget->devicePixelRatio() : QSize();
}

void TComposedScene::Present() {
    widget->update(); // BeginFrame has seen it
}

void TComposedScene::PlaceAbove(QWidget* box) {
    box->raise();
}

void TComposedScene::RepaintBox(QWidget* box) {
    // Painted in the paint pass that follows at once, together with the scene: a synchronous
    // repaint would compose the whole window once per box.
    box->update();
}
