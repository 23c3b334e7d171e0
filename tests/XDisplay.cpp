#include "XDisplay.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <xcb/xtest.h>

namespace xdisplay {

namespace {

template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> TReply<T> Owned(T* reply) {
    return TReply<T>(reply, &std::free);
}

} // namespace

TDisplay::TDisplay() : connection(xcb_connect(nullptr, nullptr)) {
    if (Usable()) {
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }
}

TDisplay::~TDisplay() {
    xcb_disconnect(connection);
}

bool TDisplay::Usable() const {
    return xcb_connection_has_error(connection) == 0;
}

xcb_atom_t TDisplay::Atom(const char* name) {
    const auto reply = Owned(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> TDisplay::Property(xcb_window_t window, xcb_atom_t property,
                                              xcb_atom_t type) {
    const auto reply = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

std::vector<xcb_window_t> TDisplay::Children(xcb_window_t window) {
    const auto tree =
        Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree) {
        return {};
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

std::optional<xcb_window_t> TDisplay::WindowManager() {
    const xcb_atom_t check = Atom("_NET_SUPPORTING_WM_CHECK");
    const auto named = Property(root, check, XCB_ATOM_WINDOW);
    if (named.size() != 1 || Property(named[0], check, XCB_ATOM_WINDOW) != named) {
        return std::nullopt; // none, or a stale property left by one that has gone
    }
    return named[0];
}

std::optional<xcb_window_t> TDisplay::FindClient(xcb_window_t under, std::uint32_t pid) {
    const xcb_atom_t pidAtom = Atom("_NET_WM_PID");
    const xcb_atom_t protocols = Atom("WM_PROTOCOLS");
    for (const xcb_window_t child : Children(under)) {
        if (Property(child, pidAtom, XCB_ATOM_CARDINAL) == std::vector{pid} &&
            !Property(child, protocols, XCB_ATOM_ATOM).empty()) {
            return child;
        }
        if (const auto inside = FindClient(child, pid)) {
            return inside;
        }
    }
    return std::nullopt;
}

std::optional<xcb_window_t> TDisplay::ClientOf(std::int64_t pid) {
    return FindClient(root, static_cast<std::uint32_t>(pid));
}

std::optional<std::uint32_t> TDisplay::WmState(xcb_window_t window) {
    const xcb_atom_t wmState = Atom("WM_STATE");
    const auto state = Property(window, wmState, wmState);
    if (state.empty()) {
        return std::nullopt;
    }
    return state[0];
}

bool TDisplay::HasNetWmState(xcb_window_t window, const char* state) {
    const auto states = Property(window, Atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
    const xcb_atom_t wanted = Atom(state);
    for (const std::uint32_t s : states) {
        if (s == wanted) {
            return true;
        }
    }
    return false;
}

bool TDisplay::Viewable(xcb_window_t window) {
    const auto attributes = Owned(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QRect TDisplay::OnScreen(xcb_window_t window) {
    const auto geometry =
        Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    const auto at = Owned(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    if (!geometry || !at) {
        return {};
    }
    return {at->dst_x, at->dst_y, geometry->width, geometry->height};
}

QRect TDisplay::FrameOnScreen(xcb_window_t window) {
    for (;;) {
        const auto tree =
            Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree || tree->parent == root || tree->parent == XCB_WINDOW_NONE) {
            break;
        }
        window = tree->parent;
    }
    return OnScreen(window);
}

QImage TDisplay::Grab(const QRect& area) {
    const auto reply = Owned(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root,
                      static_cast<std::int16_t>(area.x()), static_cast<std::int16_t>(area.y()),
                      static_cast<std::uint16_t>(area.width()),
                      static_cast<std::uint16_t>(area.height()), ~0U),
        nullptr));
    const int bytes = area.width() * area.height() * 4; // a 24-bit screen keeps 32 per pixel
    if (!reply || reply->depth != 24 || xcb_get_image_data_length(reply.get()) != bytes) {
        return {};
    }
    QImage image(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        std::memcpy(image.scanLine(y), xcb_get_image_data(reply.get()) + y * area.width() * 4,
                    static_cast<std::size_t>(area.width()) * 4);
    }
    return image;
}

void TDisplay::MovePointer(QPoint to) {
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root,
                        static_cast<std::int16_t>(to.x()), static_cast<std::int16_t>(to.y()),
                        XCB_NONE);
    Sync();
}

void TDisplay::PressButton(int button, bool down) {
    xcb_test_fake_input(connection, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE,
                        static_cast<std::uint8_t>(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                        XCB_NONE);
    Sync();
}

void TDisplay::AskToClose(xcb_window_t window) {
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom("WM_PROTOCOLS");
    message.data.data32[0] = Atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    Sync();
}

void TDisplay::Sync() {
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

bool Poll(const std::function<bool()>& done, int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace xdisplay
