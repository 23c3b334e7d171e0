/*
 * Prepares the process, lets the command line end the run early with its own exit code, and
 * otherwise shows the one form and hands control to Qt's event loop.
 */
#include "AppInfo.h"
#include "CommandLine.h"
#include "DisplayFailure.h"
#include "ProcessStart.h"
#include "Template.h"

#include <QApplication>

#include <optional>

int main(int argc, char* argv[]) {
    PrepareProcess();
    if (const std::optional<int> exitCode = HandleCommandLine(argc, argv)) {
        return *exitCode;
    }
    std::optional<TDisplayFailureGuard> displayFailure(std::in_place);
    QApplication application(argc, argv);
    displayFailure.reset(); // Qt's platform is up
    PrepareForPlatform();
    QGuiApplication::setDesktopFileName(LINKAGE_APP_ID);
    TForm1 form;
    form.show();
    return QApplication::exec();
}
