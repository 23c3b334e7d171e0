#include "CommandLine.h"

#include "AppInfo.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <optional>
#include <utility>

namespace {

int Print(std::FILE* stream, const QString& text, int exitCode) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    return exitCode;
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
        return Print(stderr, name + ": " + error + InsteadOf(parser.unknownOptionNames()) + ".\n",
                     1);
    }
    if (parser.isSet(help)) {
        return Print(stdout, parser.helpText(), 0);
    }
    if (parser.isSet(version)) {
        return Print(stdout, name + " " + QCoreApplication::applicationVersion() + "\n", 0);
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Print(
            stderr,
            name + ": Unexpected argument '" + parser.positionalArguments().first() + "'.\n", 1);
    }
    return std::nullopt;
}
