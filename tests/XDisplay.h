#pragma once

// The display as another client sees it, through its own X connection: top-level windows and
// their window-manager state, what the screen shows, and a pointer driven through XTest.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace xdisplay {

// ICCCM's WM_STATE values.
constexpr std::uint32_t NormalState = 1;
constexpr std::uint32_t IconicState = 3;

class TDisplay {
public:
    TDisplay();
    ~TDisplay();
    TDisplay(const TDisplay&) = delete;
    TDisplay& operator=(const TDisplay&) = delete;

    bool Usable() const;
    xcb_atom_t Atom(const char* name);

    // The window manager's EWMH check window, if one runs: the root names it and it names itself.
    std::optional<xcb_window_t> WindowManager();
    // The process's top-level client window: the one that speaks WM_PROTOCOLS, wherever a window
    // manager has put it.
    std::optional<xcb_window_t> ClientOf(std::int64_t pid);

    std::optional<std::uint32_t> WmState(xcb_window_t window);
    bool HasNetWmState(xcb_window_t window, const char* state);
    bool Viewable(xcb_window_t window);
    // Where the window lies on the screen, and the same for its frame (the child of the root
    // that holds it; the window itself without a window manager).
    QRect OnScreen(xcb_window_t window);
    QRect FrameOnScreen(xcb_window_t window);

    // What the screen shows there, as RGB32.
    QImage Grab(const QRect& area);

    void MovePointer(QPoint to);
    void PressButton(int button, bool down);
    void AskToClose(xcb_window_t window); // as a window manager's close button does
    // Returns once the server has handled everything sent so far.
    void Sync();

private:
    std::vector<std::uint32_t> Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
    std::vector<xcb_window_t> Children(xcb_window_t window);
    std::optional<xcb_window_t> FindClient(xcb_window_t under, std::uint32_t pid);

    xcb_connection_t* connection;
    xcb_window_t root = 0;
};

// Checks done() every few milliseconds until it holds or the time runs out; for conditions that
// other processes bring about.
bool Poll(const std::function<bool()>& done, int milliseconds = 10000);

} // namespace xdisplay
