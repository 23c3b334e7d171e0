#include "Template.h"

#include "Assets.h"
#include "DecimalSeparator.h"
#include "FormFont.h"
#include "Frame.h"
#include "Labels.h"
#include "Linkage.h"
#include "ReadoutBox.h"
#include "ReadoutText.h"
#include "View.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QLineEdit>

TForm1* Form1 = nullptr;

namespace {
constexpr int ClientSize = 500;
} // namespace

TForm1::TForm1(TSceneFactory createScene) : ImageList1(LabelPictureSize, LabelPictureSize) {
    Form1 = this;
    setObjectName("Form1");
    setWindowTitle("Form1");
    assets::Register();
    setWindowIcon(QIcon(assets::ApplicationIcon));
    resize(ClientSize, ClientSize);

    setFont(FormFont());
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    setPalette(background);
    setAutoFillBackground(true);

    for (const char* name : assets::LetterPictures) {
        ImageList1.Add(QImage(name));
    }
    decimalSeparator = LocaleDecimalSeparator();
    FormCreate(createScene);

    EditPhi1 = AddBox("EditPhi1", "Crank angle", 59);
    EditAx = AddBox("EditAx", "Vertical rate of B", 8);
    EditAy = AddBox("EditAy", "Vertical rate of D", 32);
    setTabOrder(EditPhi1, EditAx);
    setTabOrder(EditAx, EditAy);
    EditPhi1->setFocus();
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

// The scene's context comes with its first frame (or paint), and each new context gets the static
// scene compiled then; the mechanism it reads is assembled here, once.
void TForm1::FormCreate(TSceneFactory createScene) {
    sceneSurface = createScene(this, CompileStaticScene);
    Scene = sceneSurface->Widget();
    Scene->setObjectName("Scene");
    Scene->setFocusPolicy(Qt::NoFocus);
    Scene->setGeometry(rect());
    linkage::AssembleLinkage();
}

QLineEdit* TForm1::AddBox(const char* name, const char* accessibleName, int top) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setGeometry(24, top, 105, 21);
    box->setToolTip({});
    // Over a scene in a native window of its own, a box must be a native window too, or the
    // scene's window covers it.
    if (sceneSurface->IsNativeWindow()) {
        box->setAttribute(Qt::WA_NativeWindow);
    }
    box->raise();
    return box;
}

void TForm1::resizeEvent(QResizeEvent* e) {
    Scene->setGeometry(rect());
    QWidget::resizeEvent(e);
}

void TForm1::WMPaint() {
    if (!sceneSurface->BeginFrame()) {
        return; // the animation waits where it is
    }
    const QSize client = sceneSurface->PixelSize();
    DrawFrame(ImageList1, client.width(), client.height());
    ShowReadout(EditAx, linkage::Points[linkage::JointB].Vy);
    ShowReadout(EditAy, linkage::Points[linkage::JointD].Vy);
    for (QLineEdit* box : {EditPhi1, EditAx, EditAy}) {
        RepaintBox(box);
    }
    FinishFrame();
    ++frameCount;
    sceneSurface->Present();
}

void TForm1::ShowReadout(QLineEdit* box, double value) {
    ReplaceReadout(box, QString::fromStdString(ReadoutText(value, decimalSeparator)));
}

// A native box paints and flushes only itself, at once. A box in the form's own buffer is painted
// in the paint pass that closes this frame's handler, together with a composed scene: repainted
// at once, it would have the whole window composed once per box.
void TForm1::RepaintBox(QLineEdit* box) {
    if (box->testAttribute(Qt::WA_NativeWindow)) {
        box->repaint();
    } else {
        box->update();
    }
}

// Asked for directly rather than through the repaint manager: it stops asking while the window
// is covered or minimised, and the frames must not stop. Qt keeps at most one pending.
void TForm1::RequestNextFrame() {
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

bool TForm1::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::UpdateRequest: {
        if (inFrame) {
            // A box's synchronous repaint sends the window this request to paint it now.
            return QWidget::event(e);
        }
        inFrame = true;
        WMPaint();
        inFrame = false;
        const bool handled = QWidget::event(e); // paints whatever else is due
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
