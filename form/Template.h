#pragma once

#include "EditBox.h"
#include "FormLayout.h"
#include "Frame.h"
#include "ImageList.h"
#include "SceneSurface.h"

#include <QString>
#include <QWidget>

#include <string>

// The main window: the scene fills the client area, with three text boxes over its top left.
//
// Frames: every update request of the window is one frame. It is posted at low priority so that
// pending input goes first, much as a window system sends a paint message when the queue is
// empty. The form draws the frame, sets the readouts and gets the boxes repainted, lets the scene
// show the frame, and then posts the next request at once. There is no timer, and the frames go
// on while the window is covered or minimised.
class TForm1 : public QWidget, private TFrameHost {
    Q_OBJECT
public:
    using TSceneFactory = TSceneSurface* (*)(QWidget* parent, TContextStart startContext);

    // The scene is the one the platform can show, unless another factory is given.
    explicit TForm1(TSceneFactory createScene = CreateSceneSurface);
    ~TForm1() override;

    TEditBox* EditPhi1 = nullptr; // never written or read
    TEditBox* EditAx = nullptr;   // B's vertical rate
    TEditBox* EditAy = nullptr;   // D's vertical rate
    TImageList ImageList1;
    QWidget* Scene = nullptr; // the scene surface's widget, filling the client area

    // Frames drawn so far.
    long long FrameCount() const { return frameCount; }

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void FormCreate(TSceneFactory createScene);
    void WMPaint();
    TEditBox* AddBox(const layout::TBox& Box);
    void RequestNextFrame();
    void CutHolesForBoxes();

    // What the frame needs of the window system.
    bool BeginFrame(int& ClientWidth, int& ClientHeight) override;
    void ShowReadout(TReadoutBox Box, const std::string& Text) override;
    void RepaintBoxes() override;
    void Present() override;

    TSceneSurface* sceneSurface = nullptr; // owned through Scene
    bool inFrame = false;
    long long frameCount = 0;
    std::string decimalSeparator;
    QString readouts[2]; // by TReadoutBox: the texts the readouts take at their repaint
};

// The one main window, while it exists.
extern TForm1* Form1;
