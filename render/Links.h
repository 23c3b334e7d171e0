#pragma once

// The moving bars and the two blocks, read from the joints as the step left them. All of it lies
// in the mechanism's plane, so with a depth buffer whatever is drawn first stays on top: the bars
// show over D's block, the rails and A's block.

// Green bars: crank, both lever arms, rod; then D's block, as high as the gap between the rails.
void DrawBarsAndSliderBlock();
// A's block, axis-aligned, in the current colour: black as the static scene leaves it. Call it
// right after the static scene. Its translation stays until the frame closes.
void DrawLeverBlock();
