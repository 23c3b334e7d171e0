#pragma once

#include "Frame.h"
#include "GlxContext.h"
#include "ImageList.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QLineEdit;
class QOpenGLContext;
class QWindow;

// Qt windows with the program's layout, written from the window's description rather than from
// the program's form: the floors that Qt and the GL driver set for the frame rate. The three boxes
// sit at the program's places.

// Composed: a GL widget that only clears in paintGL and asks for the next frame with update(); Qt
// composes it with the boxes. "text" floors change the two readouts' text every frame.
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

// Native: a GL window with a 24-bit depth buffer in a window container, the boxes plain line
// edits of the form showing through holes in it, the crank angle's box with the focus; driven as
// the program is, one posted low-priority update request a frame. Each frame the three boxes are
// invalidated in the program's order, each readout given its text just before, and painted in one
// pass: three box paints a frame, sent together, the least the program's frame needs. The scene
// either only clears (TFloorScene::Clear) or draws the program's frame (TFloorScene::Frame), with a
// GL context on an X connection of its own, the cheapest way for the frame to reach the window
// (TFloorContext::OwnConnection), or with Qt's context on Qt's connection (TFloorContext::Qt).
enum class TFloorScene { Clear, Frame };
enum class TFloorContext { OwnConnection, Qt };

class TNativeFloor : public QWidget, private TFrameHost {
public:
    TNativeFloor(TFloorScene scene, TFloorContext contextKind);
    ~TNativeFloor() override;
    long long Frames() const { return frames; }

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Frame();
    void CutHoles();
    bool BeginFrame(int& ClientWidth, int& ClientHeight) override;
    void ShowReadout(TReadoutBox Box, const std::string& Text) override;
    void RepaintBoxes() override;
    void Present() override;

    TFloorScene kind;
    TFloorContext contextKind;
    QWindow* window;
    QWidget* container = nullptr;
    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<TGlxContext> ownContext;
    std::array<QLineEdit*, 3> boxes{}; // the crank angle's, then the two readouts
    std::array<QString, 2> readouts;   // by TReadoutBox
    TImageList images;
    long long frames = 0;
    bool inFrame = false;
};
