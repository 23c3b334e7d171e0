#include "CommandLine.h"

#include "AppInfo.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

namespace {

int Refuse(const QString& line) {
    std::fputs(line.toLocal8Bit().constData(), stderr);
    return 1;
}

// What was asked for goes to standard output; a full disk or a closed pipe there is a failure
// the caller must see, or a script takes an empty file for the text.
int PrintAsked(const QString& text, const char* what) {
    errno = 0;
    if (std::fputs(text.toLocal8Bit().constData(), stdout) < 0 || std::fflush(stdout) != 0) {
        const int error = errno;
        std::fprintf(stderr, "linkage: cannot write the %s: %s\n", what,
                     error != 0 ? std::strerror(error) : "write error");
        return 1;
    }
    return 0;
}

// Qt's own options that a user may know, and the environment variable that does their work here.
QString InsteadOf(const QStringList& unknown) {
    static const std::pair<const char*, const char*> qtOptions[] = {
        {"platform", "QT_QPA_PLATFORM"},
        {"display", "DISPLAY"},
        {"platformpluginpath", "QT_QPA_PLATFORM_PLUGIN_PATH"},
        {"platformtheme", "QT_QPA_PLATFORMTHEME"},
        {"plugin", "QT_QPA_GENERIC_PLUGINS"},
        {"style", "QT_STYLE_OVERRIDE"},
    };
    for (const auto& [option, variable] : qtOptions) {
        if (unknown.contains(QLatin1String(option))) {
            return QString("; use the environment variable %1 instead").arg(variable);
        }
    }
    return {};
}

} // namespace

std::optional<int> HandleCommandLine(int argc, char** argv) {
    // Short-lived, and gone before the GUI application exists: the parser's texts need one.
    const QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName("linkage");
    QCoreApplication::setApplicationVersion(LINKAGE_VERSION);

    QCommandLineParser parser;
    // "-platform" is one option, as Qt's programs take it, not eight letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        "Animates a crank, a slotted lever and a slider, and shows two of their rates.");
    const QCommandLineOption help({"h", "help"}, "Displays help on command-line options.");
    const QCommandLineOption version({"v", "version"}, "Displays version information.");
    parser.addOption(help);
    parser.addOption(version);

    const QString name = QCoreApplication::applicationName();
    if (!parser.parse(QCoreApplication::arguments())) {
        QString error = parser.errorText();
        if (error.endsWith('.')) {
            error.chop(1);
        }
        return Refuse(name + ": " + error + InsteadOf(parser.unknownOptionNames()) + ".\n");
    }
    if (parser.isSet(help)) {
        return PrintAsked(parser.helpText(), "help text");
    }
    if (parser.isSet(version)) {
        return PrintAsked(name + " " + QCoreApplication::applicationVersion() + "\n",
                          "version text");
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Refuse(name + ": Unexpected argument '" + parser.positionalArguments().first() +
                      "'.\n");
    }
    return std::nullopt;
}
