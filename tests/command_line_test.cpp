// The program's command line and its start without a display, run as a user would run it.
#include "AppInfo.h"
#include "ProgramCommand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct TRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The environment of a freshly installed machine with no display: no X, no Wayland, no platform
// chosen, and no locale set.
QProcessEnvironment WithoutADisplay(const QString& runtimeDir) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                             "LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE", "LC_NUMERIC"}) {
        environment.remove(name);
    }
    environment.insert("XDG_RUNTIME_DIR", runtimeDir); // holds no Wayland socket
    return environment;
}

class CommandLineTest : public ::testing::Test {
protected:
    TRun Run(const QStringList& arguments,
             const std::vector<std::pair<QString, QString>>& extra = {}) {
        QProcessEnvironment environment = WithoutADisplay(runtime.path());
        for (const auto& [name, value] : extra) {
            environment.insert(name, value);
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program::Launch(program, arguments);
        EXPECT_TRUE(program.waitForFinished(20000)) << "still running";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "ended by a signal";
        return {program.exitCode(), program.readAllStandardOutput().toStdString(),
                program.readAllStandardError().toStdString()};
    }

    QTemporaryDir runtime;
};

TEST_F(CommandLineTest, VersionPrintsTheProjectsVersionWithoutADisplay) {
    for (const char* option : {"--version", "-v"}) {
        const TRun run = Run({option});
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_EQ(run.out, std::string("linkage ") + LINKAGE_VERSION + "\n") << option;
        EXPECT_EQ(run.err, "") << option;
    }
}

TEST_F(CommandLineTest, HelpListsBothOptionsWithoutADisplay) {
    for (const char* option : {"--help", "-h"}) {
        const TRun run = Run({option});
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_NE(run.out.find("-h, --help"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("-v, --version"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "") << option;
    }
}

TEST_F(CommandLineTest, WhatItDoesNotTakeGetsOneLineAndExitCodeOne) {
    const std::pair<QStringList, std::string> cases[] = {
        {{"--bogus"}, "linkage: Unknown option 'bogus'.\n"},
        {{"-x"}, "linkage: Unknown option 'x'.\n"},
        {{"--version=2"}, "linkage: Unexpected value after '--version'.\n"},
        {{"scene.txt"}, "linkage: Unexpected argument 'scene.txt'.\n"},
        {{"--help", "--bogus"}, "linkage: Unknown option 'bogus'.\n"},
        // Qt's own options, as a user of other Qt programs types them.
        {{"-platform", "xcb"},
         "linkage: Unknown option 'platform'; use the environment variable QT_QPA_PLATFORM "
         "instead.\n"},
        {{"-display", ":1"},
         "linkage: Unknown option 'display'; use the environment variable DISPLAY instead.\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const TRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, message);
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(CommandLineTest, WithoutADisplayItSaysSoInOneLineNamingTheDisplayAndExitsWithOne) {
    const std::pair<std::vector<std::pair<QString, QString>>, std::string> cases[] = {
        {{}, "linkage: cannot open a display (is DISPLAY or WAYLAND_DISPLAY set?)\n"},
        {{{"QT_QPA_PLATFORM", "xcb"}},
         "linkage: cannot open a display (is DISPLAY or WAYLAND_DISPLAY set?)\n"},
        // Set, but nothing answers there.
        {{{"DISPLAY", ":4711"}}, "linkage: cannot open the X display :4711\n"},
        {{{"WAYLAND_DISPLAY", "wayland-9"}},
         "linkage: cannot open the Wayland display wayland-9\n"},
        {{{"QT_QPA_PLATFORM", "wayland-egl"}},
         "linkage: cannot open the Wayland display wayland-0\n"},
        {{{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":4711"}},
         "linkage: cannot open the Wayland display wayland-0 or the X display :4711\n"},
    };
    for (const auto& [environment, message] : cases) {
        const TRun run = Run({}, environment);
        EXPECT_EQ(run.exitCode, 1) << message;
        EXPECT_EQ(run.err, message);
        EXPECT_EQ(run.out, "");
    }
}

// The processor time a process has used so far, from /proc.
double CpuSeconds(qint64 pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // utime and stime, the 14th and 15th fields, counted from the state as the 3rd.
    return fields.size() > 12 ? (fields[11].toDouble() + fields[12].toDouble()) / 100.0 : -1;
}

// The platforms that need no display still start the window and run its frames: the process
// keeps working (frames with no drawing still step the mechanism and set the readouts) rather
// than waiting, until it is ended.
TEST_F(CommandLineTest, PlatformsWithoutADisplayRunTheirFrames) {
    for (const char* platform : {"offscreen", "minimal"}) {
        QProcessEnvironment environment = WithoutADisplay(runtime.path());
        environment.insert("QT_QPA_PLATFORM", platform);
        QProcess program;
        program.setProcessEnvironment(environment);
        program::Launch(program, {});
        ASSERT_TRUE(program.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        while (program.state() == QProcess::Running && CpuSeconds(program.processId()) < 0.3 &&
               clock.elapsed() < 20000) {
            program.waitForFinished(20);
        }
        ASSERT_EQ(program.state(), QProcess::Running)
            << platform << ": ended with " << program.exitCode() << ": "
            << program.readAllStandardError().toStdString();
        EXPECT_GE(CpuSeconds(program.processId()), 0.3) << platform << ": waits instead of running";
        program.terminate();
        EXPECT_TRUE(program.waitForFinished(10000)) << platform << ": still running after SIGTERM";
        EXPECT_EQ(program.readAllStandardError().toStdString(), "") << platform;
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv); // for QProcess
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
