#pragma once

#include "Frame.h"
#include "ImageList.h"

#include <string>
#include <windows.h>

// The main window on Windows itself: a top-level window whose device context carries the GL
// pixel format, three edit controls over the scene, and a paint handler that never validates the
// window, so that the system sends the next paint message as soon as the queue is empty: one
// paint message, one frame.
class TForm1 : private TFrameHost {
public:
    // Control ids, by which the edit controls are found from outside, too.
    enum : int { EditPhi1Id = 1, EditAxId = 2, EditAyId = 3 };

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
    HWND AddBox(int id, int top);
    void ReadDecimalSeparator();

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
