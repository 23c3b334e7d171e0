#pragma once

#include <array>

class TImageList;

// The main window, TForm1, as every platform layer builds it, and as the bench's floors and the
// tests' probes find it: one description, with neither Qt nor Win32 in it. Sizes are at 96 pixels
// per inch; each window system scales them on another density.
namespace layout {

// The client area the window asks for; the system places the window where it puts a new one.
inline constexpr int ClientWidth = 500;
inline constexpr int ClientHeight = 500;
inline constexpr char Caption[] = "Form1";
// The window's class where the window system has classes: other programs find the window by it.
inline constexpr char ClassName[] = "TForm1";
// Height −11 in the window system's terms: an em of 11 pixels, 8 points at 96 pixels per inch.
inline constexpr char FontFamily[] = "Tahoma";
inline constexpr int FontPixelSize = 11;

// A single-line text box over the scene's top left.
struct TBox {
    const char* Name;
    int Left;
    int Top;
    int Width;
    int Height;
    const char* AccessibleName;
    int ControlId; // by which a Windows program, or another program, finds the box
};

// The boxes by their place in Boxes, which is their tab order: EditPhi1 takes the focus when the
// window becomes active, and the tab key moves it on to EditAx, then EditAy.
enum TBoxName { EditPhi1, EditAx, EditAy };

inline constexpr std::array<TBox, 3> Boxes{{
    {"EditPhi1", 24, 59, 105, 21, "Crank angle", 1},      // never written or read
    {"EditAx", 24, 8, 105, 21, "Vertical rate of B", 2},  // B's vertical rate
    {"EditAy", 24, 32, 105, 21, "Vertical rate of D", 3}, // D's vertical rate
}};

// ImageList1: the labels' letter pictures A, B and D, at 0, 1 and 2. Its pictures are
// LabelPictureSize square.
void FillImageList(TImageList& ImageList1);

// Start-up, FormCreate, in this order: the rendering context on the window (the platform's own
// step; a platform may have it come with the first frame), then AssembleMechanism, once. Every
// rendering context the window gets, the first one too, runs StartContext before its first
// frame; it reads the mechanism, so the mechanism is assembled by then.
void AssembleMechanism();
void StartContext();

} // namespace layout
