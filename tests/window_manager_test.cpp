// The window under a real window manager: framed, placed, covered, iconified and restored.
#include "Template.h"
#include "WindowHarness.h"
#include "XDisplay.h"

#include <gtest/gtest.h>

namespace {

using harness::WaitFor;
using xdisplay::IconicState;
using xdisplay::NormalState;

// The window runs on its own throughout, as it does for a user.
class ManagedWindowTest : public harness::TShownWindowTest {
protected:
    // The display and window manager are checked before the base SetUp, so a missing one fails the
    // test before any form is used. The client id is read after it, since winId() needs the form
    // to exist.
    void SetUp() override {
        ASSERT_TRUE(display.Usable()) << "no display";
        ASSERT_TRUE(display.WindowManager()) << "no window manager runs on the display";
        TShownWindowTest::SetUp();
        client = static_cast<xcb_window_t>(form->winId());
        ASSERT_TRUE(WaitFor([this] { return Normal(); })) << "the window was never managed";
        gate->Open = true;
        form->Scene->update(); // the gate may have swallowed the pending request
    }
    // The manager's state, the server's mapping and the hidden hint must all agree. They need not
    // change together, so callers poll this through WaitFor.
    bool Normal() {
        return display.WmState(client) == NormalState && display.Viewable(client) &&
               !display.HasNetWmState(client, "_NET_WM_STATE_HIDDEN");
    }
    // Not simply the opposite of Normal(): halfway through a change both are false.
    bool Iconic() {
        return display.WmState(client) == IconicState && !display.Viewable(client) &&
               display.HasNetWmState(client, "_NET_WM_STATE_HIDDEN");
    }
    // Counts from the frames already drawn: called at frame 35 with n = 20, it waits for frame 55,
    // and returns false if that is not reached in time.
    bool FramesGoOn(long long n) {
        const long long target = form->FrameCount() + n;
        return WaitFor([&] { return form->FrameCount() >= target; }, 20000);
    }

    xdisplay::TDisplay display;
    xcb_window_t client = 0;
};

TEST_P(ManagedWindowTest, IsFramedWithTheClientAreaItAskedFor) {
    EXPECT_EQ(display.OnScreen(client).size(), QSize(500, 500));
    EXPECT_EQ(form->Scene->size(), QSize(500, 500));
    const QRect frame = display.FrameOnScreen(client);
    EXPECT_TRUE(frame.contains(display.OnScreen(client)));
    // Containing the client area would also hold for a frame of equal size; only extra height
    // shows a decoration.
    EXPECT_GT(frame.height(), 500) << "a title bar";
}

TEST_P(ManagedWindowTest, FramesGoOnWhileCoveredAndWhileIconic) {
    ASSERT_TRUE(FramesGoOn(20));

    QWidget cover;
    cover.setWindowFlag(Qt::WindowStaysOnTopHint); // placed by the manager, kept above
    // 40 larger each way and moved 20 up and left, the cover has room to spare on all sides.
    cover.resize(form->frameGeometry().size() + QSize(40, 40));
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    cover.move(form->frameGeometry().topLeft() - QPoint(20, 20));
    ASSERT_TRUE(WaitFor([&] { return cover.geometry().contains(form->geometry()); }))
        << "the cover was not placed over the window";
    EXPECT_TRUE(FramesGoOn(20)) << "while covered";
    ExpectReadoutsOfTheModel();
    cover.hide();

    form->showMinimized();
    ASSERT_TRUE(WaitFor([this] { return Iconic(); })) << "the window manager did not iconify it";
    EXPECT_TRUE(FramesGoOn(50)) << "while iconic";
    // Checked again after the frames, as an early restore would let them pass without testing the
    // iconic state.
    EXPECT_TRUE(Iconic()) << "restored before the frames ran";
    ExpectReadoutsOfTheModel();

    form->showNormal();
    ASSERT_TRUE(WaitFor([this] { return Normal(); })) << "not restored";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(FramesGoOn(20)) << "after being restored";
    ExpectReadoutsOfTheModel();
}

INSTANTIATE_TEST_SUITE_P(Surfaces, ManagedWindowTest,
                         ::testing::Values(harness::TSurface::Native, harness::TSurface::Composed),
                         harness::SurfaceName);

} // namespace
