#include "FloorWindows.h"

#include "FormFont.h"
#include "FormLayout.h"
#include "Labels.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLineEdit>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QRegion>
#include <QString>
#include <QSurfaceFormat>
#include <QWindow>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

namespace {

// The program's three boxes in the program's font, in tab order.
std::array<QLineEdit*, 3> AddBoxes(QWidget* form) {
    form->setFont(FormFont());
    std::array<QLineEdit*, 3> boxes{};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const layout::TBox& box = layout::Boxes[i];
        boxes[i] = new QLineEdit(form);
        boxes[i]->setGeometry(box.Left, box.Top, box.Width, box.Height);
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

void Clear() {
    glClearColor(1, 1, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

} // namespace

class TComposedFloor::TScene : public QOpenGLWidget {
public:
    using QOpenGLWidget::QOpenGLWidget;
    long long Frames = 0;
    std::function<void()> OnFrame;

protected:
    void paintGL() override {
        Clear();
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
        scene->OnFrame = [this, boxes] { ChangeTexts(boxes[1], boxes[2], scene->Frames); };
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

TNativeFloor::TNativeFloor(TFloorScene scene, TFloorContext contextKind)
    : kind(scene), contextKind(contextKind), window(new QWindow),
      images(LabelPictureSize, LabelPictureSize) {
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
        box->raise();
    }
    CutHoles();
    boxes[layout::EditPhi1]->setFocus(); // as the program's crank-angle box has it
    if (kind == TFloorScene::Frame) {
        layout::FillImageList(images);
        layout::AssembleMechanism();
    }
}

void TNativeFloor::resizeEvent(QResizeEvent* e) {
    if (container != nullptr) {
        container->setGeometry(rect());
        CutHoles();
    }
    QWidget::resizeEvent(e);
}

// The boxes are widgets of the form and show through holes in the scene's window.
void TNativeFloor::CutHoles() {
    QRegion covered(rect());
    for (const QLineEdit* box : boxes) {
        if (box != nullptr) {
            covered -= box->geometry();
        }
    }
    window->setMask(covered);
}

TNativeFloor::~TNativeFloor() {
    if (context && QOpenGLContext::currentContext() == context.get()) {
        context->doneCurrent();
    }
}

bool TNativeFloor::BeginFrame(int& ClientWidth, int& ClientHeight) {
    if (window->handle() == nullptr) {
        return false;
    }
    bool first = false;
    if (contextKind == TFloorContext::Qt) {
        first = !context;
        if (first) {
            context = std::make_unique<QOpenGLContext>();
            context->setFormat(window->requestedFormat());
            context->create();
        }
        if (!context->makeCurrent(window)) {
            return false;
        }
    } else {
        if (!ownContext) {
            auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
            ownContext = std::make_unique<TGlxContext>(x11 != nullptr ? x11->display() : nullptr);
        }
        first = !ownContext->Made();
        if (!ownContext->MakeCurrent(window->winId(), window->requestedFormat().swapInterval())) {
            return false;
        }
    }
    if (first && kind == TFloorScene::Frame) {
        layout::StartContext();
    }
    const QSize pixels = window->size() * window->devicePixelRatio();
    ClientWidth = pixels.width();
    ClientHeight = pixels.height();
    return true;
}

void TNativeFloor::ShowReadout(TReadoutBox Box, const std::string& Text) {
    readouts[Box] = QString::fromStdString(Text);
}

// The three invalidated in turn and painted in one pass, which sends them to the screen together.
void TNativeFloor::RepaintBoxes() {
    boxes[0]->update();
    for (const TReadoutBox box : {EditAx, EditAy}) {
        QLineEdit* edit = boxes[1 + box];
        if (edit->text() != readouts[box]) {
            edit->setText(readouts[box]);
            edit->setCursorPosition(0);
        }
        edit->update();
    }
    QEvent pass(QEvent::UpdateRequest);
    QWidget::event(&pass);
}

void TNativeFloor::Present() {
    if (context) {
        context->swapBuffers(window);
    } else if (ownContext) {
        ownContext->SwapBuffers();
    }
}

void TNativeFloor::Frame() {
    if (kind == TFloorScene::Frame) {
        if (RunFrame(*this, images, ".")) {
            ++frames;
        }
        return;
    }
    int width = 0;
    int height = 0;
    if (!BeginFrame(width, height)) {
        return;
    }
    Clear();
    ++frames;
    // Texts as long as the program's readouts, different every frame.
    const double v = -0.0004 - 0.000001 * double(frames % 2000);
    ShowReadout(EditAx, QString::number(v, 'g', 15).toStdString());
    ShowReadout(EditAy, QString::number(v * 0.7, 'g', 15).toStdString());
    RepaintBoxes();
    Present();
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
