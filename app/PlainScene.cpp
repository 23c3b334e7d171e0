#include "PlainScene.h"

#include <QOpenGLContext>
#include <QWidget>

TPlainScene::TPlainScene(QWidget* parent) : widget(new QWidget(parent)) {
    widget->setAutoFillBackground(true);
}

TPlainScene::~TPlainScene() = default;

namespace {

// The GL calls must not land in a context of Qt's that happens to be current.
void NoContextCurrent() {
    if (QOpenGLContext* current = QOpenGLContext::currentContext()) {
        current->doneCurrent();
    }
}

} // namespace

bool TPlainScene::BeginFrame() {
    NoContextCurrent();
    return true;
}

QSize TPlainScene::PixelSize() const {
    return widget->size() * widget->devicePixelRatio();
}

void TPlainScene::PlaceAbove(QWidget* box) {
    box->raise();
}

void TPlainScene::RepaintBox(QWidget* box) {
    box->update(); // painted in the paint pass that follows at once
}

void TPlainScene::Start(std::function<void()> onContextReady) {
    TSceneSurface::Start(std::move(onContextReady));
    NoContextCurrent();
    ContextReady();
}
