// The program itself, as a user runs and closes it.
#include "ProgramProcess.h"
#include "XDisplay.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

TEST(ProgramTest, ClosingTheWindowEndsTheProcessWithExitCodeZero) {
    xdisplay::TDisplay display;
    ASSERT_TRUE(display.Usable()) << "no display";
    QProcess process;
    program::Start(process);
    ASSERT_EQ(process.state(), QProcess::Running);
    const auto window = program::ShownWindow(display, process);
    ASSERT_TRUE(window.has_value()) << "the program showed no window, or ended on its own";
    // Closed while it animates: its picture on the screen changes.
    const QImage shown = display.Grab(display.OnScreen(*window));
    ASSERT_TRUE(xdisplay::Poll([&] { return display.Grab(display.OnScreen(*window)) != shown; }))
        << "the picture stands still";

    display.AskToClose(*window);
    ASSERT_TRUE(process.waitForFinished(10000)) << "still running after its window was closed";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

} // namespace
