#pragma once

#include "FormLayout.h"
#include "Frame.h"
#include "ImageList.h"

#include <string>
#include <windows.h>

// The main window on Windows itself: a top-level window whose device context carries the GL
// pixel format, three edit controls over the scene, and a paint handler that never validates the
// window, so that the system sends the next paint message as soon as the queue is empty: one
// paint message, one frame. The form's layout, font, image list and start-up come from
// layout/FormLayout.h, as the Qt layer's do.
//
// Compared with the Qt layer (form/Template.h), this layer
//   does:   draw into the window itself, through the pixel format the all-zero descriptor
//           chooses, with one context for the window's life (a WGL context is never lost);
//           show each frame by a swap or, on a single-buffered format, a flush (Present);
//           drive the frames by paint messages, not posted requests; move the focus with the
//           dialog keys (Tab, Shift+Tab) in creation order and give it back to the box that had
//           it, EditPhi1 at first, when the window becomes active; read the decimal separator
//           again when the system announces a change of its settings;
//   does not: give the boxes accessible names (an edit control takes its name from a label
//           beside it, and the form has none); choose between a composed and a native scene, or
//           fall back to one without GL (a window with no context stays the button face and its
//           boxes still update); scale to the screen's density (the program declares no DPI
//           awareness, so the system scales its picture); add a Tahoma of its own (Windows has
//           one).
class TForm1 : private TFrameHost {
public:
    explicit TForm1(HINSTANCE instance);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle() const { return window; }
    // Keyboard messages for the boxes' tab order: true where the message was handled.
    bool TabMessage(MSG& message) { return IsDialogMessageW(window, &message) != 0; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT OnMessage(UINT message, WPARAM w, LPARAM l);

    void FormCreate();
    void WMPaint();
    HWND AddBox(const layout::TBox& Box);

    // What the frame needs of the window system.
    bool BeginFrame(int& ClientWidth, int& ClientHeight) override;
    void ShowReadout(TReadoutBox Box, const std::string& Text) override;
    void RepaintBoxes() override;
    void Present() override;

    HINSTANCE instance;
    HWND window = nullptr;
    HFONT font = nullptr;
    HWND EditPhi1 = nullptr; // never written or read
    HWND EditAx = nullptr;   // B's vertical rate
    HWND EditAy = nullptr;   // D's vertical rate
    HWND focus = nullptr;    // the box that has the focus when the window is active
    TImageList ImageList1;
    HGLRC GLContext = nullptr;
    bool doubleBuffered = false;
    std::string decimalSeparator = ".";
};
