// The program's window resized by dragging its frame's corner, as a user does, on two cores.
#include "ProgramProcess.h"
#include "ScenePixels.h"
#include "XDisplay.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

bool PureBlack(QColor c) {
    return c.red() < 8 && c.green() < 8 && c.blue() < 8;
}

// What is wrong with a picture of the client area, or nothing when it shows the scene: mostly
// white, no large pure-black area, the blue marks of C and O where the camera puts them at this
// size, and the green bars. A strip as wide as one drag step may still be black: the driver
// takes up a new drawable size at the next frame.
std::string WhatIsMissing(const QImage& picture) {
    if (picture.isNull()) {
        return "no picture";
    }
    const double area = picture.width() * picture.height();
    const double white = pixels::Count(picture, picture.rect(), pixels::White) / area;
    const double black = pixels::Count(picture, picture.rect(), PureBlack) / area;
    const int green = pixels::Count(picture, picture.rect(), pixels::Green);
    // The marks are about 15 pixels across; a picture still drawn at the previous size may
    // place them a few pixels off.
    const int radius = 4 + picture.width() / 100;
    std::ostringstream missing;
    if (white < 0.7) {
        missing << " white " << white;
    }
    if (black > 0.1) {
        missing << " black " << black;
    }
    if (!pixels::Near(picture, pixels::Project(picture, 1, 1), pixels::Blue, radius)) {
        missing << " no C";
    }
    if (!pixels::Near(picture, pixels::Project(picture, 0, -0.14), pixels::Blue, radius)) {
        missing << " no O";
    }
    if (green < area / 1000) {
        missing << " green " << green;
    }
    return missing.str();
}

// Each step moves the pointer, waits for the window manager to resize the window, and takes the
// first picture the program puts on the screen after that: what a resize brings up. The drag
// goes on as fast as the window manager follows it.
TEST(ResizeDragTest, EveryPictureDuringACornerDragShowsTheScene) {
    xdisplay::TDisplay display;
    ASSERT_TRUE(display.Usable()) << "no display";
    ASSERT_TRUE(display.WindowManager()) << "no window manager runs on the display";
    QProcess process;
    program::Start(process, {"taskset", "-c", "0-1"}); // as on a small machine
    const auto window = program::ShownWindow(display, process);
    ASSERT_TRUE(window.has_value()) << "the program showed no window";
    const auto picture = [&] { return display.Grab(display.OnScreen(*window)); };
    const QImage shown = picture();
    ASSERT_TRUE(xdisplay::Poll([&] { return picture() != shown; })) << "not animating";
    ASSERT_EQ(WhatIsMissing(picture()), "") << "before the drag";

    QPoint pointer = display.FrameOnScreen(*window).bottomRight();
    display.MovePointer(pointer);
    display.PressButton(1, true);
    // The manager takes the first moves to start its drag; it is on once a move resizes.
    const QSize pressed = display.OnScreen(*window).size();
    bool dragging = false;
    for (int tries = 0; tries < 20 && !dragging; ++tries) {
        display.MovePointer(pointer += QPoint(1, 1));
        dragging = xdisplay::Poll([&] { return display.OnScreen(*window).size() != pressed; }, 250);
    }
    ASSERT_TRUE(dragging) << "the corner did not resize the window";
    constexpr int Steps = 50;
    int empty = 0;
    std::ostringstream failures;
    for (int step = 0; step < Steps; ++step) {
        const QSize before = display.OnScreen(*window).size();
        pointer += step < Steps / 2 ? QPoint(9, 7) : QPoint(-9, -7);
        display.MovePointer(pointer);
        ASSERT_TRUE(
            xdisplay::Poll([&] { return display.OnScreen(*window).size() != before; }, 5000))
            << "step " << step << ": the window manager did not resize the window";
        const QImage resized = picture();
        QImage next;
        ASSERT_TRUE(xdisplay::Poll(
            [&] {
                next = picture();
                return next != resized;
            },
            5000))
            << "step " << step << ": nothing drawn after the resize";
        if (const std::string missing = WhatIsMissing(next); !missing.empty()) {
            ++empty;
            failures << "\n  step " << step << ", " << next.width() << "x" << next.height() << ":"
                     << missing;
            if (empty == 1) {
                next.save("resize_drag_failure.png"); // in the build folder, to look at
            }
        }
    }
    display.PressButton(1, false);
    EXPECT_EQ(empty, 0) << "pictures without the scene, of " << Steps << ":" << failures.str();

    display.AskToClose(*window);
    EXPECT_TRUE(process.waitForFinished(10000));
}

} // namespace
