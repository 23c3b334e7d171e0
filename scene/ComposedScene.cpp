#include "ComposedScene.h"

TComposedScene::TComposedScene(QWidget* parent, TContextStart startContext)
    : QOpenGLWidget(parent), startContext(startContext) {
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    // The frame clears to an alpha of 0. A framebuffer without alpha keeps that from the window:
    // where the window has an alpha channel (client-side decorations on Wayland), it would be
    // see-through.
    setTextureFormat(GL_RGB8);
}

bool TComposedScene::BeginFrame() {
    if (!isValid()) {
        update(); // the paint pass gives the widget its context
        return false;
    }
    makeCurrent();
    return true;
}

QSize TComposedScene::PixelSize() const {
    return size() * devicePixelRatio();
}

void TComposedScene::Present() {
    update(); // composed in the paint pass that closes the frame
}
