#include "DisplayFailure.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct THeld {
    QtMsgType type;
    std::string category;
    QString text;
};

std::mutex heldLock;
std::vector<THeld> held;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// What a plugin would have opened, or nothing where it names no display of its own.
std::string DisplayOf(std::string_view plugin) {
    plugin = plugin.substr(0, plugin.find(':')); // plugin options follow a colon
    if (plugin == "xcb") {
        const std::string display = Environment("DISPLAY");
        return display.empty() ? "" : "the X display " + display;
    }
    if (plugin.substr(0, 7) == "wayland") {
        const std::string display = Environment("WAYLAND_DISPLAY");
        return "the Wayland display " + (display.empty() ? std::string("wayland-0") : display);
    }
    return "";
}

} // namespace

std::string NoDisplayLine() {
    std::string platforms = Environment("QT_QPA_PLATFORM");
    if (platforms.empty()) {
        // Qt's default is X; a set WAYLAND_DISPLAY is what the user will have meant.
        platforms = Environment("WAYLAND_DISPLAY").empty() ? "xcb" : "xcb;wayland";
    }
    std::string tried;
    std::string_view rest = platforms;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        if (const std::string display = DisplayOf(rest.substr(0, end)); !display.empty()) {
            tried += (tried.empty() ? "" : " or ") + display;
        }
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    if (tried.empty()) {
        return "linkage: cannot open a display (is DISPLAY or WAYLAND_DISPLAY set?)";
    }
    return "linkage: cannot open " + tried;
}

TDisplayFailureGuard::TDisplayFailureGuard() : previous(qInstallMessageHandler(Handle)) {}

TDisplayFailureGuard::~TDisplayFailureGuard() {
    qInstallMessageHandler(previous);
    std::vector<THeld> messages;
    {
        const std::lock_guard lock(heldLock);
        messages = std::exchange(held, {});
    }
    for (const THeld& message : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        if (previous != nullptr) {
            previous(message.type, context, message.text);
        } else {
            std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
        }
    }
}

void TDisplayFailureGuard::Handle(QtMsgType type, const QMessageLogContext& context,
                                  const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", NoDisplayLine().c_str());
        std::_Exit(1); // Qt would abort next
    }
    const std::lock_guard lock(heldLock);
    held.push_back({type, context.category != nullptr ? context.category : "", message});
}
