#include "NativeScene.h"

#include <QEvent>
#include <QPlatformSurfaceEvent>
#include <QSurfaceFormat>
#include <QWidget>

TNativeScene::TWindow::TWindow(TNativeScene& scene) : scene(scene) {
    setSurfaceType(QSurface::OpenGLSurface);
    // A depth buffer, as the composed scene's framebuffer has, so that both draw the same
    // picture: the depth test keeps the first primitive drawn at a pixel on top.
    QSurfaceFormat format = requestedFormat();
    format.setDepthBufferSize(24);
    setFormat(format);
    setFlag(Qt::WindowDoesNotAcceptFocus); // the keyboard stays with the boxes
}

// Start-up runs as soon as the window is first shown, as it would with the window's own context,
// rather than waiting for the first frame.
void TNativeScene::TWindow::exposeEvent(QExposeEvent*) {
    if (isExposed()) {
        scene.EnsureContext();
    }
}

bool TNativeScene::TWindow::event(QEvent* e) {
    // The context belongs to the window's surface: when the surface goes, so does the context, and
    // the next surface starts with a fresh one. It must not stay current on a surface that is gone.
    if (e->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed &&
        scene.context) {
        if (QOpenGLContext::currentContext() == scene.context.get()) {
            scene.context->doneCurrent();
        }
        scene.context.reset();
    }
    return QWindow::event(e);
}

TNativeScene::TNativeScene(QWidget* parent)
    : window(new TWindow(*this)), container(QWidget::createWindowContainer(window, parent)) {
    container->setFocusPolicy(Qt::NoFocus);
}

TNativeScene::~TNativeScene() {
    delete container.data();
    if (context && QOpenGLContext::currentContext() == context.get()) {
        context->doneCurrent();
    }
}

QWidget* TNativeScene::Widget() {
    return container;
}

bool TNativeScene::EnsureContext() {
    if (context && context->isValid()) {
        return true;
    }
    context = std::make_unique<QOpenGLContext>();
    context->setFormat(window->requestedFormat());
    // The start-up work needs the context current but draws nothing, so it runs on a surface of its
    // own: the window is first bound by the first frame, at the size the frame has. (Mesa reads a
    // window's size when the context is first bound to it and then only after each swap; bound
    // earlier, a resize before the first frame would clip that frame to the old size.)
    compileSurface.setFormat(window->requestedFormat());
    compileSurface.create();
    if (!context->create() || !context->makeCurrent(&compileSurface)) {
        context.reset();
        return false;
    }
    ContextReady();
    context->doneCurrent();
    return true;
}

bool TNativeScene::BeginFrame() {
    if (window == nullptr || window->handle() == nullptr) {
        return false; // not created yet, or being moved between top-levels
    }
    if (!EnsureContext()) {
        return false;
    }
    return context->makeCurrent(window);
}

QSize TNativeScene::PixelSize() const {
    return window ? window->size() * window->devicePixelRatio() : QSize();
}

void TNativeScene::Present() {
    context->swapBuffers(window);
}

void TNativeScene::PlaceAbove(QWidget* box) {
    box->setAttribute(Qt::WA_NativeWindow);
    box->raise();
}

void TNativeScene::RepaintBox(QWidget* box) {
    box->repaint(); // a native child: paints and flushes only the box
}
