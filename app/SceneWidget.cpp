#include "SceneWidget.h"

TSceneWidget::TSceneWidget(QWidget* parent) : QOpenGLWidget(parent) {
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
}

void TSceneWidget::initializeGL() {
    if (OnContextCreated) {
        OnContextCreated();
    }
}
