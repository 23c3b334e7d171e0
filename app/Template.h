#pragma once

#include "ImageList.h"

#include <QWidget>

#include <string>

class QLineEdit;
class TSceneWidget;

// The main window: the scene fills the client area, with three text boxes over its top left.
//
// Frames: every paint pass of the window is one frame. A pass starts with an update request,
// posted at low priority so that pending input goes first, much as a window system sends a paint
// message when the queue is empty. The form draws the frame and sets the readouts, lets the pass
// paint the boxes and compose the scene, and then posts the next request at once. There is no
// timer, and the passes go on while the window is covered or minimised.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    QLineEdit* EditPhi1 = nullptr; // never written or read
    QLineEdit* EditAx = nullptr;   // B's vertical rate
    QLineEdit* EditAy = nullptr;   // D's vertical rate
    TImageList ImageList1;
    // Fills the client area. It is a TSceneWidget, or, when no GL context can be had, a plain
    // widget: the window still opens and the readouts still run, only the drawing is missing.
    QWidget* Scene = nullptr;
    TSceneWidget* GLScene = nullptr; // the same widget, or null without GL

    // Frames drawn so far; one per paint pass.
    long long FrameCount() const { return frameCount; }
    // Whether start-up has run: assembly and static scene.
    bool Started() const { return started; }

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void FormCreate();
    void WMPaint();
    void ShowReadout(QLineEdit* box, double value);
    void LoadImageList();
    void CreateScene();
    void RequestNextFrame();

    bool started = false;
    long long frameCount = 0;
    std::string decimalSeparator;
};

// The one main window, while it exists.
extern TForm1* Form1;
