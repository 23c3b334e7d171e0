#pragma once

class TImageList;

// The letters A, B and D beside their joints, each uploaded afresh as a texture every frame. The
// texturing state they leave for the rest of the frame is listed in frame/Frame.h.

constexpr int LabelPictureSize = 16;

// Images holds the pictures 0 (A), 1 (B) and 2 (D) the labels draw from; it is only read during
// the call.

// Makes picture Index (0, 1 or 2) the current texture image and switches 2-D texturing on.
void LoadLetterTexture(const TImageList& Images, int Index);
// The labels A, B, D in the square 0.1–0.2 above and right of their joints, 0.2 behind the
// mechanism's plane.
void DrawLabels(const TImageList& Images);
