#include "FloorWindows.h"

#include "FormFont.h"
#include "FormLayout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QLineEdit>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QString>
#include <QSurfaceFormat>
#include <QWindow>

#include <array>
#include <functional>
#include <memory>

namespace {

// The program's three boxes in the program's font, in tab order.
std::array<QLineEdit*, 3> AddBoxes(QWidget* form) {
    form->setFont(FormFont());
    std::array<QLineEdit*, 3> boxes{};
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const layout::TBox& box = layout::Boxes[k];
        boxes[k] = new QLineEdit(form);
        boxes[k]->setGeometry(box.Left, box.Top, box.Width, box.Height);
    }
    return boxes;
}

// Texts as long as the program's readouts, different every frame.
void ChangeTexts(QLineEdit* ax, QLineEdit* ay, long long frame) {
    const double v = -0.0004 - 0.000001 * double(frame % 2000);
    ax->setText(QString::number(v, 'g', 15));
    ax->setCursorPosition(0);
    ay->setText(QString::number(v * 0.7, 'g', 15));
    ay->setCursorPosition(0);
}

void Clear(QOpenGLContext* context) {
    QOpenGLFunctions* gl = context->functions();
    gl->glClearColor(1, 1, 1, 0);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

} // namespace

class TComposedFloor::TScene : public QOpenGLWidget {
public:
    using QOpenGLWidget::QOpenGLWidget;
    long long Frames = 0;
    std::function<void()> OnFrame;

protected:
    void paintGL() override {
        Clear(context());
        ++Frames;
        if (OnFrame) {
            OnFrame();
        }
        update();
    }
};

TComposedFloor::TComposedFloor(bool changeTexts) {
    resize(layout::ClientWidth, layout::ClientHeight);
    scene = new TScene(this);
    scene->setGeometry(rect());
    const std::array<QLineEdit*, 3> boxes = AddBoxes(this);
    if (changeTexts) {
        scene->OnFrame = [this, boxes] {
            ChangeTexts(boxes[layout::EditAx], boxes[layout::EditAy], scene->Frames);
        };
    }
}

// The scene fills the window at every size, as the program's does.
void TComposedFloor::resizeEvent(QResizeEvent* e) {
    scene->setGeometry(rect());
    QWidget::resizeEvent(e);
}

long long TComposedFloor::Frames() const {
    return scene->Frames;
}

TNativeFloor::TNativeFloor() : window(new QWindow) {
    resize(layout::ClientWidth, layout::ClientHeight);
    window->setSurfaceType(QSurface::OpenGLSurface);
    QSurfaceFormat format = window->requestedFormat();
    format.setDepthBufferSize(24); // as the program's native scene asks
    window->setFormat(format);
    window->setFlag(Qt::WindowDoesNotAcceptFocus);
    container = QWidget::createWindowContainer(window, this);
    container->setGeometry(rect());
    boxes = AddBoxes(this);
    for (QLineEdit* box : boxes) {
        box->setAttribute(Qt::WA_NativeWindow);
        box->raise();
    }
    boxes[layout::EditPhi1]->setFocus(); // as the program's crank-angle box has it
}

void TNativeFloor::resizeEvent(QResizeEvent* e) {
    if (container != nullptr) {
        container->setGeometry(rect());
    }
    QWidget::resizeEvent(e);
}

TNativeFloor::~TNativeFloor() {
    if (context && QOpenGLContext::currentContext() == context.get()) {
        context->doneCurrent();
    }
}

void TNativeFloor::Frame() {
    if (window->handle() == nullptr) {
        return;
    }
    if (!context) {
        context = std::make_unique<QOpenGLContext>();
        context->setFormat(window->requestedFormat());
        context->create();
    }
    if (!context->makeCurrent(window)) {
        return;
    }
    Clear(context.get());
    ++frames;
    ChangeTexts(boxes[layout::EditAx], boxes[layout::EditAy], frames);
    for (QLineEdit* box : boxes) {
        box->repaint();
    }
    context->swapBuffers(window);
}

bool TNativeFloor::event(QEvent* e) {
    if (e->type() != QEvent::UpdateRequest || inFrame) {
        return QWidget::event(e); // a box's repaint sends the request to paint it now
    }
    inFrame = true;
    Frame();
    inFrame = false;
    const bool handled = QWidget::event(e);
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    return handled;
}
