#pragma once

#include "ImageList.h"
#include "SceneSurface.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QLineEdit;

// The main window: the scene fills the client area, with three text boxes over its top left.
//
// Frames: every update request of the window is one frame. It is posted at low priority so that
// pending input goes first, much as a window system sends a paint message when the queue is
// empty. The form draws the frame, sets the readouts and gets the boxes repainted, lets the scene
// show the frame, and then posts the next request at once. There is no timer, and the frames go
// on while the window is covered or minimised.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    using TSceneFactory = std::function<std::unique_ptr<TSceneSurface>(QWidget* parent)>;

    // The scene is the one the platform can show, unless another factory is given.
    explicit TForm1(const TSceneFactory& createScene = CreateSceneSurface);
    ~TForm1() override;

    QLineEdit* EditPhi1 = nullptr; // never written or read
    QLineEdit* EditAx = nullptr;   // B's vertical rate
    QLineEdit* EditAy = nullptr;   // D's vertical rate
    TImageList ImageList1;
    // Fills the client area: the scene's widget, a plain one when no GL window can be had (the
    // window still opens and the readouts still run, only the drawing is missing).
    QWidget* Scene = nullptr;

    // Frames drawn so far; one per update request that found the scene ready.
    long long FrameCount() const { return frameCount; }
    // Whether start-up has run: assembly and, with a scene, the static scene.
    bool Started() const { return started; }

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void FormCreate();
    void WMPaint();
    void ShowReadout(QLineEdit* box, double value);
    void LoadImageList();
    void CreateScene(const TSceneFactory& createScene);
    void RequestNextFrame();

    std::unique_ptr<TSceneSurface> sceneSurface;
    bool started = false;
    bool inFrame = false;
    long long frameCount = 0;
    std::string decimalSeparator;
};

// The one main window, while it exists.
extern TForm1* Form1;
