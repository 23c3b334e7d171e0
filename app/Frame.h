#pragma once

// One frame of the animation, split where the window shows its readouts:
//
//   DrawFrame    view → linkage step (markers A, B, D, E) → labels → bars and D's block →
//                static scene → A's block
//   (readouts: B's and D's Vy)
//   FinishFrame  crank wrap → identity
//
// The order carries GL state from step to step: frame 1's markers come before any texture call;
// from frame 2 on the markers are drawn with texturing still on from the previous labels; A's
// block takes the black the static scene leaves. The context must be current.

class TImageList;

// Start-up once the context exists: assembles the linkage, then compiles the static scene.
void StartLinkageScene();
// Images: the labels' pictures 0 (A), 1 (B) and 2 (D).
void DrawFrame(const TImageList& Images, int ClientWidth, int ClientHeight);
void FinishFrame();
