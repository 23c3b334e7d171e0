#include "DisplayFailure.h"

#include "PlatformPlugins.h"

#include <QGuiApplication>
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
bool applicationUp = false;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The plugin's name without the options that may follow a colon.
std::string_view PluginName(std::string_view requested) {
    return requested.substr(0, requested.find(':'));
}

bool OpensADisplay(std::string_view plugin) {
    return plugin == "xcb" || plugin.substr(0, 7) == "wayland";
}

// What a plugin would have opened, or nothing where it names no display of its own.
std::string DisplayOf(std::string_view plugin) {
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

// The plugins Qt tried, in its order, as the user named them.
std::vector<std::string> RequestedPlugins() {
    std::string platforms = Environment("QT_QPA_PLATFORM");
    if (platforms.empty()) {
        // Qt's default is X; a set WAYLAND_DISPLAY is what the user will have meant.
        platforms = Environment("WAYLAND_DISPLAY").empty() ? "xcb" : "xcb;wayland";
    }
    std::vector<std::string> plugins;
    std::string_view rest = platforms;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        if (const std::string_view name = PluginName(rest.substr(0, end)); !name.empty()) {
            plugins.emplace_back(name);
        }
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return plugins;
}

std::string FirstLine(const QString& text) {
    return text.trimmed().section('\n', 0, 0).trimmed().toStdString();
}

// Qt's own reason: the fatal message, or where it only says that no plugin could be initialised,
// the last thing Qt said before, other than what its plugin loader says about the plugins it
// tried.
std::string Reason(const QString& fatal) {
    if (!fatal.contains("no Qt platform plugin could be initialized")) {
        return FirstLine(fatal);
    }
    const std::lock_guard lock(heldLock);
    for (auto message = held.rbegin(); message != held.rend(); ++message) {
        if (message->category != "qt.qpa.plugin" && !message->text.trimmed().isEmpty()) {
            return FirstLine(message->text);
        }
    }
    return "it gave no reason";
}

std::string Join(const std::vector<std::string>& parts, const char* separator) {
    std::string joined;
    for (const std::string& part : parts) {
        joined += (joined.empty() ? "" : separator) + part;
    }
    return joined;
}

[[noreturn]] void EndStart(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    std::_Exit(1); // Qt would abort next
}

} // namespace

std::string NoDisplayLine() {
    std::vector<std::string> tried;
    for (const std::string& plugin : RequestedPlugins()) {
        if (std::string display = DisplayOf(plugin); !display.empty()) {
            tried.push_back(std::move(display));
        }
    }
    if (tried.empty()) {
        return "linkage: cannot open a display (is DISPLAY or WAYLAND_DISPLAY set?)";
    }
    return "linkage: cannot open " + Join(tried, " or ");
}

std::string StartFailureLine(const QString& fatal, bool makingTheWindow) {
    if (const QString running = QGuiApplication::platformName(); !running.isEmpty()) {
        // The plugin was made and then failed: in its start or with the window.
        return "linkage: the Qt platform plugin \"" + running.toStdString() + "\" cannot " +
               (makingTheWindow ? "show the window: " : "start: ") + Reason(fatal);
    }
    std::vector<std::string> clauses;
    std::vector<std::string> displays;
    bool missing = false;
    for (const std::string& plugin : RequestedPlugins()) {
        const TPluginState state = PlatformPluginState(plugin);
        if (state.Missing) {
            clauses.push_back("no Qt platform plugin \"" + plugin + "\"");
            missing = true;
        } else if (!state.LoadError.empty()) {
            clauses.push_back("cannot load the Qt platform plugin \"" + plugin +
                              "\": " + state.LoadError);
        } else if (OpensADisplay(plugin)) {
            std::string display = DisplayOf(plugin);
            displays.push_back(display.empty() ? "a display (is DISPLAY set?)"
                                               : std::move(display));
        } else {
            clauses.push_back("the Qt platform plugin \"" + plugin +
                              "\" cannot start: " + Reason(fatal));
        }
    }
    if (clauses.empty()) {
        return NoDisplayLine();
    }
    if (!displays.empty()) {
        clauses.push_back("cannot open " + Join(displays, " or "));
    }
    std::string line = "linkage: " + Join(clauses, "; ");
    if (missing) {
        line += " (the plugins there are: " + Join(PlatformPluginNames(), ", ") + ")";
    }
    return line;
}

std::string ShallowScreenLine(int depth) {
    return "linkage: the screen's colour depth of " + std::to_string(depth) +
           " bits is too low to draw the window on (it needs 15 or more); it stays blank";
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

void TDisplayFailureGuard::ApplicationUp() {
    const std::lock_guard lock(heldLock);
    applicationUp = true;
}

void TDisplayFailureGuard::Handle(QtMsgType type, const QMessageLogContext& context,
                                  const QString& message) {
    if (type == QtFatalMsg) {
        bool makingTheWindow = false;
        {
            const std::lock_guard lock(heldLock);
            makingTheWindow = applicationUp;
        }
        EndStart(StartFailureLine(message, makingTheWindow));
    }
    const std::lock_guard lock(heldLock);
    held.push_back({type, context.category != nullptr ? context.category : "", message});
}
