#pragma once

// One frame of the animation, as the window's paint handler runs it (RunFrame):
//
//   the platform: the context made current on the window, the client area
//   DrawFrame    view → linkage step (markers A, B, D, E) → labels A, B, D → bars and D's block →
//                static scene (list 121) → A's block
//   readouts     B's and D's vertical rates into EditAx and EditAy; the three boxes repainted
//   FinishFrame  crank wrap → identity
//   the platform: the finished frame shown
//
// Before the first frame: the mechanism assembled once (linkage::AssembleLinkage), and the static
// scene compiled in every new context (CompileStaticScene), which reads O and C.
//
// The GL state that carries from one step to the next, and from one frame to the next; nothing
// is ever switched off or reset but the matrix. One state a row:
//
// | state                      | left by              | relied on by                             |
// |----------------------------|----------------------|------------------------------------------|
// | 2-D texturing on           | labels, from frame 1 | all drawn after; next frame's markers    |
// | image: picture 2 (D's)     | labels               | later colours: its top-left texel, white |
// | texture coordinate (0, 1)  | labels               | picks that texel for all later vertices  |
// | colour black               | static scene         | A's block, drawn in that colour          |
// | line width 1               | static scene         | A's block                                |
// | point smoothing on         | static scene         | A's block                                |
// | scissor test on            | view, every frame    | the clear, kept to the client area       |
// | depth test on (less-than)  | view, every frame    | first primitive at a pixel stays on top  |
// | model-view: camera, then A | view; A's block      | dropped by the closing identity          |
//
// Frame 1's markers draw before any texture is on. The depth test keeps the mechanism's plane on
// top where there is a depth buffer, the labels lying behind it. The matrix mode is never
// switched: the projection stays identity.
//
// The halves need the context current.

#include <string>
#include <string_view>

class TImageList;

// What a frame needs of the window system; each platform layer gives it.
class TFrameHost {
public:
    enum TReadoutBox { EditAx, EditAy };

    // Makes the scene's context current on the window and gives the client area in device
    // pixels. False while the window cannot take a frame.
    virtual bool BeginFrame(int& ClientWidth, int& ClientHeight) = 0;
    // The box's text becomes Text where it differs from what the box shows, at the latest when
    // RepaintBoxes repaints the box.
    virtual void ShowReadout(TReadoutBox Box, const std::string& Text) = 0;
    // EditPhi1, EditAx and EditAy invalidated and each repainted at once, in that order.
    virtual void RepaintBoxes() = 0;
    // Shows the finished frame.
    virtual void Present() = 0;

protected:
    ~TFrameHost() = default;
};

// One frame, the whole of it; false when the window could take none. Images: the labels'
// pictures 0 (A), 1 (B) and 2 (D).
bool RunFrame(TFrameHost& Host, const TImageList& Images, std::string_view DecimalSeparator);

// Its two halves, around the readouts.
void DrawFrame(const TImageList& Images, int ClientWidth, int ClientHeight);
void FinishFrame();
