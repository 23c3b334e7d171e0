// The program itself on a Wayland desktop: a compositor of the test's own, headless and drawn in
// software, whose whole output the test takes pictures of.
#include "Compositor.h"
#include "FormLayout.h"
#include "ProgramCommand.h"
#include "ScenePixels.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

constexpr QRgb Background = 0xff00ffff;         // a colour the program never shows
constexpr int ClientSize = layout::ClientWidth; // as high as it is wide
static_assert(layout::ClientHeight == ClientSize);
// The readouts' boxes in client coordinates, inside their frames.
QRect Inside(const layout::TBox& box) {
    return QRect(box.Left, box.Top, box.Width, box.Height).adjusted(3, 3, -3, -3);
}
const QRect ReadoutBoxes[] = {Inside(layout::Boxes[layout::EditAx]),
                              Inside(layout::Boxes[layout::EditAy])};

// Only a pixel that covers what lies behind it counts: a see-through scene is not a white one.
bool OpaqueWhite(QColor c) {
    return c.alpha() == 255 && pixels::White(c);
}
bool OpaqueBlack(QColor c) {
    return c.alpha() == 255 && c.red() < 60 && c.green() < 60 && c.blue() < 60;
}
bool OpaqueDark(QColor c) {
    return c.alpha() == 255 && pixels::Dark(c);
}
bool OpaqueBlue(QColor c) {
    return c.alpha() == 255 && pixels::Blue(c);
}

// Where the window is in a picture of the output: where the background is not.
std::optional<QRect> WindowArea(const QImage& shot) {
    if (shot.isNull() || shot.pixel(0, 0) != Background) {
        return std::nullopt; // the desktop is not up yet
    }
    QRect window;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            if (line[x] != Background) {
                window |= QRect(x, y, 1, 1);
            }
        }
    }
    return window.isEmpty() ? std::nullopt : std::optional(window);
}

// The client area inside the window: a decoration has equal borders at the sides and the bottom.
QRect ClientArea(QRect window) {
    const int border = std::max(0, (window.width() - ClientSize) / 2);
    return {window.left() + border, window.bottom() - border - ClientSize + 1, ClientSize,
            ClientSize};
}

class WaylandProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(QStandardPaths::findExecutable("weston").isEmpty()) << "weston is missing";
        ASSERT_TRUE(compositor.Start()) << compositor.Log().toStdString();
        QProcessEnvironment environment = compositor.Environment();
        environment.insert("QT_QPA_PLATFORM", "wayland");
        environment.insert("LIBGL_ALWAYS_SOFTWARE", "1");
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program::Launch(program, {});
        ASSERT_TRUE(program.waitForStarted());
        // Shown once the window stays put on the desktop with a readout in it: the first
        // pictures may catch it being placed and sized.
        std::optional<QRect> previous;
        const auto shown = [&] {
            if (program.waitForFinished(0)) {
                return true;
            }
            first = compositor.Shot();
            const std::optional<QRect> now = WindowArea(first);
            const bool settled =
                now && now == previous && now->width() >= ClientSize && now->height() >= ClientSize;
            previous = now;
            return settled && pixels::Count(Scene(first), ReadoutBoxes[0], OpaqueDark) > 20;
        };
        ASSERT_TRUE(WaitUntil(shown, 60000)) << "the window never showed its readouts";
        ASSERT_EQ(program.state(), QProcess::Running) << "the program ended on its own";
        window = *previous;
    }

    void TearDown() override {
        program.kill();
        program.waitForFinished(5000);
    }

    // The client area in a picture, or a null image without the window.
    QImage Scene(const QImage& shot) const {
        const std::optional<QRect> now = WindowArea(shot);
        return now ? shot.copy(ClientArea(*now)) : QImage();
    }

    TCompositor compositor{Background};
    QProcess program;
    QImage first;
    QRect window;
};

TEST_F(WaylandProgramTest, TheSceneIsOpaqueWhiteWithItsGroundMarksAndRails) {
    first.save("wayland_screenshot.png"); // in the build folder, for a person to look at
    const QImage scene = Scene(first);
    EXPECT_GT(pixels::Count(scene, scene.rect(), OpaqueWhite), ClientSize * ClientSize * 8 / 10)
        << "the ground is mostly white";
    EXPECT_TRUE(pixels::Near(scene, pixels::Project(scene, 0, -0.14), OpaqueBlue, 2)) << "O's mark";
    EXPECT_TRUE(pixels::Near(scene, pixels::Project(scene, 1, 0.86), OpaqueBlue, 2)) << "C's mark";
    // The slider and the rod hide a part of each rail, never most of it.
    for (const double y : {1.08, 0.92}) {
        const QPoint from = pixels::Project(scene, 1.45, y);
        const QPoint to = pixels::Project(scene, 2.85, y);
        int black = 0;
        for (int x = from.x(); x <= to.x(); ++x) {
            black += pixels::Near(scene, {x, from.y()}, OpaqueBlack, 1);
        }
        EXPECT_GT(black, (to.x() - from.x()) * 6 / 10) << "the rail at y " << y;
    }
}

TEST_F(WaylandProgramTest, TheReadoutsShowTextAndMoveFromPictureToPicture) {
    const QImage early = Scene(first);
    QImage later;
    const auto changed = [&] {
        const QImage shot = compositor.Shot();
        if (WindowArea(shot) != window) {
            return false; // moved or gone
        }
        later = Scene(shot);
        for (const QRect& box : ReadoutBoxes) {
            if (later.copy(box) == early.copy(box)) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(WaitUntil(changed, 20000)) << "the readouts stand still";
    for (const QRect& box : ReadoutBoxes) {
        EXPECT_GT(pixels::Count(early, box, OpaqueDark), 20) << "text in the box at " << box.y();
        EXPECT_GT(pixels::Count(later, box, OpaqueDark), 20) << "text in the box at " << box.y();
    }
}

} // namespace
