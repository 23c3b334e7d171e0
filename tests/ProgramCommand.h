#pragma once

// Starts the program under test with the given arguments; with a launcher, through it. That is
// the program built beside the tests, or the command in LINKAGE_TEST_PROGRAM: a build for another
// processor, say, through its emulator ("qemu-aarch64 -L / build/arm64/app/linkage").

#include <QProcess>
#include <QString>
#include <QStringList>

namespace program {

inline void Launch(QProcess& process, const QStringList& arguments, QStringList launcher = {}) {
    const QString given = qEnvironmentVariable("LINKAGE_TEST_PROGRAM");
    launcher << (given.isEmpty() ? QStringList{LINKAGE_PROGRAM} : QProcess::splitCommand(given))
             << arguments;
    const QString command = launcher.takeFirst();
    process.start(command, launcher);
}

} // namespace program
