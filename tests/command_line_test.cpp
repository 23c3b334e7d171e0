// The program's command line and its start without a display, run as a user would run it.
#include "AppInfo.h"
#include "ProcessTime.h"
#include "ProgramCommand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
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
             const std::vector<std::pair<QString, QString>>& extra = {},
             const QString& standardOutput = {}) {
        QProcessEnvironment environment = WithoutADisplay(runtime.path());
        for (const auto& [name, value] : extra) {
            environment.insert(name, value);
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        if (!standardOutput.isEmpty()) {
            program.setStandardOutputFile(standardOutput);
        }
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
    };
    for (const auto& [arguments, message] : cases) {
        const TRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, message);
        EXPECT_EQ(run.out, "");
    }
}

// Qt's own options, as a user of other Qt programs types them, with one dash or two: each gets
// the variable that does its work here.
TEST_F(CommandLineTest, QtsOwnOptionsNameTheVariableThatDoesTheirWork) {
    const std::pair<const char*, const char*> options[] = {
        {"platform", "QT_QPA_PLATFORM"},
        {"display", "DISPLAY"},
        {"platformpluginpath", "QT_QPA_PLATFORM_PLUGIN_PATH"},
        {"platformtheme", "QT_QPA_PLATFORMTHEME"},
        {"plugin", "QT_QPA_GENERIC_PLUGINS"},
        {"style", "QT_STYLE_OVERRIDE"},
    };
    for (const auto& [option, variable] : options) {
        for (const char* dashes : {"-", "--"}) {
            const TRun run = Run({QString(dashes) + option, "value"});
            EXPECT_EQ(run.exitCode, 1) << dashes << option;
            EXPECT_EQ(run.err, std::string("linkage: Unknown option '") + option +
                                   "'; use the environment variable " + variable + " instead.\n");
            EXPECT_EQ(run.out, "");
        }
    }
}

// Asked for on a full disk: the text is lost, and the caller must hear of it.
TEST_F(CommandLineTest, ATextThatCannotBeWrittenIsAFailure) {
    const std::pair<const char*, const char*> cases[] = {{"--help", "help text"},
                                                         {"-h", "help text"},
                                                         {"--version", "version text"},
                                                         {"-v", "version text"}};
    for (const auto& [option, what] : cases) {
        const TRun run = Run({option}, {}, "/dev/full");
        EXPECT_EQ(run.exitCode, 1) << option;
        EXPECT_EQ(run.err,
                  std::string("linkage: cannot write the ") + what + ": No space left on device\n");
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
        // Plugin options after a colon.
        {{{"QT_QPA_PLATFORM", "xcb:nograb"}, {"DISPLAY", ":4711"}},
         "linkage: cannot open the X display :4711\n"},
        {{{"QT_QPA_PLATFORM", "wayland-egl:nograb"}, {"WAYLAND_DISPLAY", "wayland-9"}},
         "linkage: cannot open the Wayland display wayland-9\n"},
        {{{"QT_QPA_PLATFORM", "wayland:x=1;xcb:nograb"}, {"DISPLAY", ":4711"}},
         "linkage: cannot open the Wayland display wayland-0 or the X display :4711\n"},
    };
    for (const auto& [environment, message] : cases) {
        const TRun run = Run({}, environment);
        EXPECT_EQ(run.exitCode, 1) << message;
        EXPECT_EQ(run.err, message);
        EXPECT_EQ(run.out, "");
    }
}

// Every other way Qt's platform can fail to come up: one line that says what failed, exit code 1,
// never an abort.
TEST_F(CommandLineTest, APlatformThatCannotStartGetsOneLineThatSaysWhy) {
    const QString missingDevice = runtime.filePath("no-such-device");
    QFile kms(runtime.filePath("kms.json"));
    ASSERT_TRUE(kms.open(QIODevice::WriteOnly));
    kms.write(QString(R"({"device": "%1"})").arg(missingDevice).toUtf8());
    kms.close();
    const std::pair<std::vector<std::pair<QString, QString>>, std::string> cases[] = {
        {{{"QT_QPA_PLATFORM", "foo"}}, "linkage: no Qt platform plugin \"foo\" (the plugins "},
        {{{"QT_QPA_PLATFORM", "foo;xcb"}, {"DISPLAY", ":4711"}},
         "linkage: no Qt platform plugin \"foo\"; cannot open the X display :4711 (the "
         "plugins "},
        {{{"QT_QPA_PLATFORM", "xcb;foo"}},
         "linkage: no Qt platform plugin \"foo\"; cannot open a display (is DISPLAY set?) (the "
         "plugins "},
        {{{"QT_QPA_PLATFORM", "broken"}, {"QT_QPA_PLATFORM_PLUGIN_PATH", BROKEN_PLATFORM_FOLDER}},
         "linkage: cannot load the Qt platform plugin \"broken\": "
         "libbroken_platform_dependency.so: cannot open shared object file"},
        {{{"QT_QPA_PLATFORM", "eglfs"},
          {"QT_QPA_EGLFS_INTEGRATION", "eglfs_kms"},
          {"QT_QPA_EGLFS_KMS_CONFIG", kms.fileName()}},
         // In its start or at the window, as Qt's release has it.
         "linkage: the Qt platform plugin \"eglfs\" cannot "},
        // Up, and then no screen for the window.
        {{{"QT_QPA_PLATFORM", "linuxfb:fb=" + missingDevice}},
         "linkage: the Qt platform plugin \"linuxfb\" cannot show the window: "},
    };
    for (const auto& [environment, start] : cases) {
        const TRun run = Run({}, environment);
        EXPECT_EQ(run.exitCode, 1) << start;
        EXPECT_EQ(run.err.substr(0, start.size()), start) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// The plugins a missing one is listed with are the plugins Qt has.
TEST_F(CommandLineTest, AMissingPluginIsListedWithThoseThatExist) {
    const TRun run = Run({}, {{"QT_QPA_PLATFORM", "foo"}});
    const std::string list = "(the plugins there are: ";
    const std::size_t at = run.err.find(list);
    ASSERT_NE(at, std::string::npos) << run.err;
    const QString rest = QString::fromStdString(run.err.substr(at + list.size()));
    ASSERT_TRUE(rest.endsWith(")\n")) << run.err;
    const QStringList names = rest.chopped(2).split(", ");
    for (const char* plugin : {"xcb", "offscreen", "minimal", "wayland", "wayland-egl"}) {
        EXPECT_TRUE(names.contains(plugin)) << plugin << " in " << run.err;
    }
    EXPECT_FALSE(names.contains("foo"));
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
