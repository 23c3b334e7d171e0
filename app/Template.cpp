#include "Template.h"

#include "Assets.h"
#include "DecimalSeparator.h"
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

QLineEdit* MakeBox(QWidget* form, const char* name, const char* accessibleName, int top) {
    auto* box = new QLineEdit(form);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setGeometry(24, top, 105, 21);
    box->setToolTip({});
    return box;
}

} // namespace

TForm1::TForm1(const TSceneFactory& createScene) : ImageList1(LabelPictureSize, LabelPictureSize) {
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
    decimalSeparator = LocaleDecimalSeparator();
    CreateScene(createScene);

    EditPhi1 = MakeBox(this, "EditPhi1", "Crank angle", 59);
    EditAx = MakeBox(this, "EditAx", "Vertical rate of B", 8);
    EditAy = MakeBox(this, "EditAy", "Vertical rate of D", 32);
    for (QLineEdit* box : {EditPhi1, EditAx, EditAy}) {
        sceneSurface->PlaceAbove(box);
    }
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

void TForm1::CreateScene(const TSceneFactory& createScene) {
    sceneSurface = createScene(this);
    Scene = sceneSurface->Widget();
    Scene->setObjectName("Scene");
    Scene->setFocusPolicy(Qt::NoFocus);
    Scene->setGeometry(rect());
    sceneSurface->Start([this] { FormCreate(); });
}

void TForm1::resizeEvent(QResizeEvent* e) {
    if (Scene != nullptr) {
        Scene->setGeometry(rect());
    }
    QWidget::resizeEvent(e);
}

// Runs with every new context of the scene, current (once, at once, without GL). The mechanism is
// assembled only the first time; each context gets its own static scene list.
void TForm1::FormCreate() {
    if (!started) {
        linkage::AssembleLinkage();
    }
    CompileStaticScene(); // reads O and C
    started = true;
}

void TForm1::WMPaint() {
    if (!sceneSurface->BeginFrame() || !started) {
        return; // no valid context: the animation waits where it is
    }
    const QSize client = sceneSurface->PixelSize();
    DrawFrame(ImageList1, client.width(), client.height());

    ShowReadout(EditAx, linkage::Points[linkage::JointB].Vy);
    ShowReadout(EditAy, linkage::Points[linkage::JointD].Vy);
    for (QLineEdit* box : {EditPhi1, EditAx, EditAy}) {
        sceneSurface->RepaintBox(box);
    }

    FinishFrame();
    ++frameCount;
    sceneSurface->Present();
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
