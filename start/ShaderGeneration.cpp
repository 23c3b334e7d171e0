#include "ShaderGeneration.h"

#include "EnvironmentDefault.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <QtGui/qguiapplication_platform.h>

#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

// Mesa reads a boolean variable as false for "0", "n", "no", "f" and "false".
bool IsTrue(const std::string& value) {
    for (const char* no : {"0", "n", "no", "f", "false"}) {
        if (QString::fromStdString(value).compare(no, Qt::CaseInsensitive) == 0) {
            return false;
        }
    }
    return !value.empty();
}

bool HasExtension(xcb_connection_t* connection, const char* name) {
    const xcb_query_extension_cookie_t cookie =
        xcb_query_extension(connection, static_cast<uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
        xcb_query_extension_reply(connection, cookie, nullptr), &std::free);
    return reply && reply->present;
}

// Mesa's GLX renders directly through DRI3 or DRI2; with neither it renders in software.
std::optional<bool> DirectRenderingOffered() {
    if (qGuiApp == nullptr) {
        return std::nullopt;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return std::nullopt;
    }
    return HasExtension(x11->connection(), "DRI3") || HasExtension(x11->connection(), "DRI2");
}

} // namespace

bool WillRenderInSoftware(const std::function<std::optional<std::string>(const char*)>& variable,
                          std::optional<bool> directRendering) {
    if (const auto software = variable("LIBGL_ALWAYS_SOFTWARE"); software && IsTrue(*software)) {
        return true;
    }
    if (const auto driver = variable("GALLIUM_DRIVER"); driver && !driver->empty()) {
        return *driver == "llvmpipe";
    }
    return directRendering.has_value() && !*directRendering;
}

void GenerateShadersQuicklyInSoftware() {
    if (qEnvironmentVariableIsSet("GALLIVM_PERF")) {
        return; // the user's, whatever the driver
    }
    const auto variable = [](const char* name) -> std::optional<std::string> {
        if (!qEnvironmentVariableIsSet(name)) {
            return std::nullopt;
        }
        return qgetenv(name).toStdString();
    };
    if (WillRenderInSoftware(variable, DirectRenderingOffered())) {
        SetUnlessTheUserHas("GALLIVM_PERF", "nopt");
    }
}
