#include "NativeScene.h"

#include <QEvent>
#include <QPlatformSurfaceEvent>
#include <QSurfaceFormat>
#include <QWidget>

TNativeScene::TNativeScene(QWidget* parent, TContextStart startContext)
    : container(QWidget::createWindowContainer(this, parent)), startContext(startContext) {
    setSurfaceType(QSurface::OpenGLSurface);
    // A depth buffer, as the composed scene's framebuffer has, so that both draw the same
    // picture: the depth test keeps the first primitive drawn at a pixel on top.
    QSurfaceFormat format = requestedFormat();
    format.setDepthBufferSize(24);
    setFormat(format);
    setFlag(Qt::WindowDoesNotAcceptFocus); // the keyboard stays with the boxes
    container->setFocusPolicy(Qt::NoFocus);
}

bool TNativeScene::BeginFrame() {
    if (handle() == nullptr) {
        return false; // not shown yet: no surface to draw on
    }
    if (noContext) {
        return true;
    }
    if (context) {
        return context->makeCurrent(this);
    }
    // Made and first bound by a frame, so that the driver reads the window's size as the frame
    // has it (Mesa reads it when a context is first bound to a window and then only after swaps).
    context = std::make_unique<QOpenGLContext>();
    context->setFormat(requestedFormat());
    if (!context->create() || !context->makeCurrent(this)) {
        context.reset();
        noContext = true;
        return true;
    }
    startContext();
    return true;
}

QSize TNativeScene::PixelSize() const {
    return size() * devicePixelRatio();
}

void TNativeScene::Present() {
    if (context) {
        context->swapBuffers(this);
    }
}

bool TNativeScene::event(QEvent* e) {
    // The context belongs to the window's surface and must not outlive it current; a new surface
    // gets a new context at its first frame.
    if (e->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
        context.reset();
    }
    return QWindow::event(e);
}
