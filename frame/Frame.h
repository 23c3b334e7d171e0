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
// is ever switched off or reset but the matrix:
//
// | state                        | left by                     | relied on by                    |
// |------------------------------|-----------------------------|---------------------------------|
// | 2-D texturing on; image:     | the labels, from frame 1 on | everything after them and the   |
// | picture 2; texture           |                             | next frame's markers: modulated |
// | coordinate (0, 1)            |                             | by picture 2's top-left texel,  |
// |                              |                             | white, so colours pass unchanged|
// |                              |                             | (frame 1's markers: no texture) |
// | colour black, line width 1,  | the static scene            | A's block, drawn in that colour |
// | point smoothing on           |                             |                                 |
// | scissor and depth test on    | the view, every frame       | with a depth buffer, the first  |
// | (less-than, default range)   |                             | primitive drawn at a pixel of   |
// |                              |                             | the mechanism's plane stays on  |
// |                              |                             | top; the labels lie behind it   |
// | model-view: camera, then the | the view; A's block         | dropped by the closing identity;|
// | translation to A             |                             | the matrix mode is never        |
// |                              |                             | switched, projection identity   |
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
