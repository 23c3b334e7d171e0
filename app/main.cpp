#include "AppInfo.h"
#include "CommandLine.h"
#include "DisplayCheck.h"
#include "ProcessStart.h"
#include "Template.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    PrepareProcess();
    if (const std::optional<int> exitCode = HandleCommandLine(argc, argv)) {
        return *exitCode;
    }
    if (!PlatformHasADisplay()) {
        std::fprintf(stderr,
                     "linkage: cannot open a display (is DISPLAY or WAYLAND_DISPLAY set?)\n");
        return 1;
    }
    KeepUntilExit(new QApplication(argc, argv));
    QGuiApplication::setDesktopFileName(LINKAGE_APP_ID);
    TForm1 form;
    form.show();
    return QApplication::exec();
}
