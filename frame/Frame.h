#pragma once

// One frame of the animation, split where the window shows its readouts:
//
//   DrawFrame    view → linkage step (markers A, B, D, E) → labels A, B, D → bars and D's block →
//                static scene (list 121) → A's block
//   (the form: readouts, box repaints)
//   FinishFrame  crank wrap → identity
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
// The context must be current.

class TImageList;

// Images: the labels' pictures 0 (A), 1 (B) and 2 (D).
void DrawFrame(const TImageList& Images, int ClientWidth, int ClientHeight);
void FinishFrame();
