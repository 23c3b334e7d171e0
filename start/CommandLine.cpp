#include "CommandLine.h"

#include "AppInfo.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

int Print(std::FILE* stream, const QString& text, int exitCode) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    return exitCode;
}

} // namespace

std::optional<int> HandleCommandLine(int argc, char** argv) {
    // Short-lived, and gone before the GUI application exists: the parser's texts need one.
    const QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName("linkage");
    QCoreApplication::setApplicationVersion(LINKAGE_VERSION);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Animates a crank, a slotted lever and a slider, and shows two of their rates.");
    const QCommandLineOption help({"h", "help"}, "Displays help on command-line options.");
    const QCommandLineOption version({"v", "version"}, "Displays version information.");
    parser.addOption(help);
    parser.addOption(version);

    const QString name = QCoreApplication::applicationName();
    if (!parser.parse(QCoreApplication::arguments())) {
        return Print(stderr, name + ": " + parser.errorText() + "\n", 1);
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
