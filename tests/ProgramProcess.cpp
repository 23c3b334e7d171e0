#include "ProgramProcess.h"

#include "ProgramCommand.h"

#include <utility>

namespace program {

void Start(QProcess& process, QStringList launcher) {
    process.setProcessChannelMode(QProcess::ForwardedChannels);
#if defined(__SANITIZE_ADDRESS__)
    // At exit Mesa unloads its driver before the leak check, which then cannot tell the driver's
    // memory from the program's. The window tests check the program's own code for leaks, in
    // process, with the driver kept loaded; a separate process is checked for its behaviour only.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    process.setProcessEnvironment(environment);
#endif
    Launch(process, {}, std::move(launcher));
    process.waitForStarted();
}

std::optional<xcb_window_t> ShownWindow(xdisplay::TDisplay& display, const QProcess& process) {
    std::optional<xcb_window_t> window;
    xdisplay::Poll([&] {
        if (process.state() != QProcess::Running) {
            return true;
        }
        window = display.ClientOf(process.processId());
        return window && display.Viewable(*window);
    });
    if (process.state() != QProcess::Running || !window || !display.Viewable(*window)) {
        return std::nullopt;
    }
    return window;
}

} // namespace program
