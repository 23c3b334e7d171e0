#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLineEdit;
class QOpenGLContext;
class QWindow;

// Windows with the program's layout whose scene only clears: the floor that Qt and the GL driver
// set for the frame rate. The three boxes sit at the program's places; "text" floors change the
// two readouts' text every frame.

// Composed: a GL widget that clears in paintGL and asks for the next frame with update(); Qt
// composes it with the boxes.
class TComposedFloor : public QWidget {
public:
    explicit TComposedFloor(bool changeTexts);
    long long Frames() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    class TScene;
    TScene* scene;
};

// Native: a GL window with its own context in a window container, the boxes native child windows
// above it, all three repainted at once every frame as the program's are, the crank angle's box
// with the focus; driven as the program is, one posted low-priority update request a frame.
class TNativeFloor : public QWidget {
public:
    TNativeFloor();
    ~TNativeFloor() override;
    long long Frames() const { return frames; }

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Frame();

    QWindow* window;
    QWidget* container = nullptr;
    std::unique_ptr<QOpenGLContext> context;
    std::array<QLineEdit*, 3> boxes{}; // the crank angle's, then the two readouts
    long long frames = 0;
    bool inFrame = false;
};
