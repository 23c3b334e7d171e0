#pragma once

// The camera and the parts of the mechanism that never move.
//
// GL state the frame relies on, set here:
//   - scissor and depth test are enabled every frame and never disabled; with a depth buffer the
//     first primitive drawn at a pixel of the mechanism's plane stays on top;
//   - the whole camera goes into the model-view matrix: the matrix mode is never switched, so the
//     projection stays identity;
//   - calling the static scene leaves the colour black, the line width 1 and point smoothing on,
//     which the lever block uses.

constexpr unsigned StaticSceneList = 121;

// Viewport and scissor to the client area in device pixels, white clear, camera. The context must
// already be current.
void SetupView(int ClientWidth, int ClientHeight);
// Compiles the pivots, ground marks and guide rails into StaticSceneList; draws nothing. O and C
// are read now, so the linkage must be assembled.
void CompileStaticScene();
void CallStaticScene();
// Drops the frame's translation to A's block.
void CloseFrame();
