#include "DisplayCheck.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool XServerAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection); // also frees a connection that failed
    return answers;
}

// Where a Wayland client would connect: WAYLAND_DISPLAY (default wayland-0), relative to
// XDG_RUNTIME_DIR unless it is a path.
bool WaylandCompositorAnswers() {
    std::string socketPath = Environment("WAYLAND_DISPLAY");
    if (socketPath.empty()) {
        socketPath = "wayland-0";
    }
    if (socketPath.front() != '/') {
        const std::string runtime = Environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            return false;
        }
        socketPath = runtime + "/" + socketPath;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool answers =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

bool PluginHasADisplay(std::string_view plugin) {
    plugin = plugin.substr(0, plugin.find(':')); // plugin options follow a colon
    if (plugin == "xcb") {
        return XServerAnswers();
    }
    if (plugin.substr(0, 7) == "wayland") {
        return WaylandCompositorAnswers();
    }
    return true; // offscreen, minimal, eglfs, vnc, …: nothing to ask here
}

} // namespace

bool PlatformHasADisplay() {
    const std::string platforms = Environment("QT_QPA_PLATFORM");
    if (platforms.empty()) {
        // Qt picks xcb, or Wayland in a Wayland session (which normally has Xwayland too).
        return XServerAnswers() || WaylandCompositorAnswers();
    }
    // A list separated by semicolons: Qt takes the first plugin that starts.
    std::string_view rest = platforms;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        if (PluginHasADisplay(rest.substr(0, end))) {
            return true;
        }
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return false;
}
