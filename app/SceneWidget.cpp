#include "SceneWidget.h"

TSceneWidget::TSceneWidget(QWidget* parent) : QOpenGLWidget(parent) {
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    // The frame clears to an alpha of 0. A framebuffer without alpha keeps that from the window:
    // where the window has an alpha channel (client-side decorations on Wayland), it would be
    // see-through.
    setTextureFormat(GL_RGB8);
}

void TSceneWidget::initializeGL() {
    if (OnContextCreated) {
        OnContextCreated();
    }
}
