#include "Template.h"

#include "Assets.h"
#include "DecimalSeparator.h"
#include "Frame.h"
#include "Labels.h"
#include "Linkage.h"
#include "ReadoutBox.h"
#include "ReadoutText.h"
#include "SceneWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QOpenGLContext>

TForm1* Form1 = nullptr;

namespace {

constexpr int ClientSize = 500;

QLineEdit* MakeBox(QWidget* form, const char* name, const char* accessibleName, int top) {
    auto* box = new QLineEdit(form);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setGeometry(24, top, 105, 21);
    box->setToolTip({});
    return box;
}

} // namespace

TForm1::TForm1() : ImageList1(LabelPictureSize, LabelPictureSize) {
    Form1 = this;
    setObjectName("Form1");
    setWindowTitle("Form1");
    assets::Register();
    setWindowIcon(QIcon(assets::ApplicationIcon));
    resize(ClientSize, ClientSize);

    QFont font("Tahoma");
    font.setPixelSize(11);
    setFont(font);
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    setPalette(background);
    setAutoFillBackground(true);

    LoadImageList();
    SetLabelImages(ImageList1);
    decimalSeparator = LocaleDecimalSeparator();
    CreateScene();

    // Created after the scene, so they lie over it.
    EditPhi1 = MakeBox(this, "EditPhi1", "Crank angle", 59);
    EditAx = MakeBox(this, "EditAx", "Vertical rate of B", 8);
    EditAy = MakeBox(this, "EditAy", "Vertical rate of D", 32);
    setTabOrder(EditPhi1, EditAx);
    setTabOrder(EditAx, EditAy);
    EditPhi1->setFocus();
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::LoadImageList() {
    for (const char* name : assets::LetterPictures) {
        ImageList1.Add(QImage(name));
    }
}

void TForm1::CreateScene() {
    // A GL widget without a usable context brings the whole window down when it is composed, so
    // it is only created once a context has been seen to work.
    QOpenGLContext probe;
    if (probe.create()) {
        GLScene = new TSceneWidget(this);
        GLScene->OnContextCreated = [this] { FormCreate(); };
        Scene = GLScene;
    } else {
        Scene = new QWidget(this);
        Scene->setAutoFillBackground(true);
    }
    Scene->setObjectName("Scene");
    Scene->setFocusPolicy(Qt::NoFocus);
    Scene->setGeometry(rect());
    if (GLScene == nullptr) {
        FormCreate(); // no context to wait for
    }
}

void TForm1::resizeEvent(QResizeEvent* e) {
    if (Scene != nullptr) {
        Scene->setGeometry(rect());
    }
    QWidget::resizeEvent(e);
}

// Runs once: when the scene's context first exists and is current, or at once when there is none.
void TForm1::FormCreate() {
    if (started) {
        return;
    }
    StartLinkageScene();
    started = true;
}

void TForm1::WMPaint() {
    if (GLScene != nullptr) {
        GLScene->makeCurrent(); // without a context the GL calls do nothing
    }
    const QSize client = Scene->size() * Scene->devicePixelRatio();
    DrawFrame(client.width(), client.height());

    ShowReadout(EditAx, linkage::Points[linkage::JointB].Vy);
    ShowReadout(EditAy, linkage::Points[linkage::JointD].Vy);
    // Repainted in the paint pass that follows at once, before the next frame.
    EditPhi1->update();
    EditAx->update();
    EditAy->update();

    FinishFrame();
    ++frameCount;
    if (GLScene != nullptr) {
        GLScene->update(); // the new frame has to be composed
    }
}

void TForm1::ShowReadout(QLineEdit* box, double value) {
    ReplaceReadout(box, QString::fromStdString(ReadoutText(value, decimalSeparator)));
}

// Asked for directly rather than through the repaint manager: it stops asking while the window
// is covered or minimised, and the frames must not stop. Qt keeps at most one pending.
void TForm1::RequestNextFrame() {
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

bool TForm1::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::UpdateRequest: {
        if (started) {
            WMPaint();
        }
        const bool handled = QWidget::event(e); // paints the boxes, composes the scene
        RequestNextFrame();
        return handled;
    }
    case QEvent::LocaleChange:
        decimalSeparator = LocaleDecimalSeparator();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}
