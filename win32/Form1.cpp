#include "Form1.h"

#include "FormLayout.h"
#include "Labels.h"
#include "WideText.h"

#include <GL/gl.h>

namespace {

constexpr int IconResource = 1;

} // namespace

TForm1::TForm1(HINSTANCE instance)
    : instance(instance), ImageList1(LabelPictureSize, LabelPictureSize) {
    layout::FillImageList(ImageList1);
    decimalSeparator = UserDecimalSeparator();

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // A device context of its own: the frame fetches it afresh every time, and it keeps the pixel
    // format.
    windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IconResource));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    const std::wstring className = Wide(layout::ClassName);
    windowClass.lpszClassName = className.c_str();
    RegisterClassExW(&windowClass);

    // The default sizeable frame around the client area, where the system places a new window. A
    // GL window clips its children and siblings, so the scene never draws over the boxes.
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    RECT frame{0, 0, layout::ClientWidth, layout::ClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    CreateWindowExW(0, className.c_str(), Wide(layout::Caption).c_str(), style, CW_USEDEFAULT,
                    CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                    nullptr, instance, this);
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        form->window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return form != nullptr ? form->OnMessage(message, w, l) : DefWindowProcW(window, message, w, l);
}

LRESULT TForm1::OnMessage(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_CREATE:
        FormCreate();
        return 0;
    case WM_PAINT:
        // Neither validated nor passed on: the window stays invalid, and the next paint message
        // comes as soon as the queue is empty.
        WMPaint();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(w) == WA_INACTIVE) {
            focus = GetFocus();
        } else {
            SetFocus(focus != nullptr ? focus : EditPhi1);
        }
        return 0;
    case WM_SETTINGCHANGE:
        decimalSeparator = UserDecimalSeparator();
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, w, l);
}

// The rendering context on the window's device context, the mechanism, the static scene.
void TForm1::FormCreate() {
    const HDC dc = GetDC(window);
    PIXELFORMATDESCRIPTOR format{}; // all zero: nothing in particular asked for
    SetPixelFormat(dc, ChoosePixelFormat(dc, &format), &format);
    PIXELFORMATDESCRIPTOR chosen{};
    DescribePixelFormat(dc, GetPixelFormat(dc), sizeof chosen, &chosen);
    doubleBuffered = (chosen.dwFlags & PFD_DOUBLEBUFFER) != 0;
    GLContext = wglCreateContext(dc);
    wglMakeCurrent(dc, GLContext);
    layout::AssembleMechanism();
    layout::StartContext(); // the window keeps this one context

    // A negative height asks for the em, as the Qt layer's pixel size does.
    font = CreateFontW(-layout::FontPixelSize, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, Wide(layout::FontFamily).c_str());
    // Created in tab order, which is the order the dialog keys follow.
    EditPhi1 = AddBox(layout::Boxes[layout::EditPhi1]);
    EditAx = AddBox(layout::Boxes[layout::EditAx]);
    EditAy = AddBox(layout::Boxes[layout::EditAy]);
}

HWND TForm1::AddBox(const layout::TBox& Box) {
    const HWND box = CreateWindowExW(
        WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
        Box.Left, Box.Top, Box.Width, Box.Height, window,
        reinterpret_cast<HMENU>(INT_PTR{Box.ControlId}), instance, nullptr);
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return box;
}

void TForm1::WMPaint() {
    RunFrame(*this, ImageList1, decimalSeparator);
}

bool TForm1::BeginFrame(int& ClientWidth, int& ClientHeight) {
    wglMakeCurrent(GetDC(window), GLContext); // the class's own DC: nothing to release
    RECT client{};
    GetClientRect(window, &client);
    ClientWidth = client.right;
    ClientHeight = client.bottom;
    return true;
}

void TForm1::ShowReadout(TReadoutBox Box, const std::string& Text) {
    const HWND box = Box == TFrameHost::EditAx ? EditAx : EditAy;
    const std::wstring text = Wide(Text);
    std::wstring shown(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
    shown.resize(static_cast<std::size_t>(
        GetWindowTextW(box, shown.data(), static_cast<int>(shown.size()))));
    if (shown != text) {
        SetWindowTextW(box, text.c_str());
    }
}

void TForm1::RepaintBoxes() {
    for (const HWND box : {EditPhi1, EditAx, EditAy}) {
        InvalidateRect(box, nullptr, TRUE);
        UpdateWindow(box);
    }
}

// The all-zero descriptor asks for nothing, so the format chosen may well have no back buffer
// (wine's first format has none, and Windows prefers formats without one when the flag is not
// asked for). A double-buffered format shows the frame by the swap, as the Qt surfaces do; on a
// single-buffered one the frame was drawn into the window's own buffer, but only a flush makes the
// driver finish it, and wine copies a GL window to the screen only at a flush, a finish or a swap.
void TForm1::Present() {
    if (doubleBuffered) {
        SwapBuffers(GetDC(window));
    } else {
        glFlush();
    }
}
