#pragma once

// The camera and the parts of the mechanism that never move. The state they leave for the rest
// of the frame is listed in frame/Frame.h.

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
