// The scene's GL context coming and going: a new context must have the static scene compiled in
// it before it draws, and the animation carries on where it was.
#include "Linkage.h"
#include "ScenePixels.h"
#include "Template.h"
#include "WindowHarness.h"

#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class NewSurfaceTest : public harness::TShownWindowTest {
protected:
    // The static scene's list drew: C's blue pivot at the centre, the black rails to its right,
    // and A's block black rather than green, at A's place.
    void ExpectTheWholeScene(const char* where) {
        const QImage image = harness::OnScreen(form->Scene);
        ASSERT_EQ(image.size(), QSize(500, 500) * form->devicePixelRatio()) << where;
        EXPECT_TRUE(pixels::Near(image, {image.width() / 2, image.height() / 2}, pixels::Blue, 2))
            << where << ": C's pivot";
        for (const double railY : {1.08, 0.92}) {
            // Mostly dark along its length: D's block and the bars cover only a little of it.
            const QPoint from = pixels::Project(image, 1.4, railY);
            const QPoint to = pixels::Project(image, 2.9, railY);
            const QRect rail(from.x(), from.y() - 1, to.x() - from.x(), 3);
            EXPECT_GT(pixels::Count(image, rail, pixels::Dark), rail.width() / 2)
                << where << ": the rail at " << railY;
        }
        const auto& a = linkage::Points[linkage::JointA];
        const QPoint block = pixels::Project(image, a.X + 0.07, a.Y);
        EXPECT_TRUE(pixels::Near(image, block, pixels::Dark, 1)) << where << ": A's block";
    }
};

// The native scene's window loses its surface and gets a new one, and with it a new context: the
// static scene is compiled again in that context, and the mechanism is not assembled afresh.
// Only the native scene: the composed one keeps its context whatever happens to its window.

TEST_P(NewSurfaceTest, ANewSurfaceGetsANewContextWithTheStaticScene) {
    ASSERT_TRUE(RunFreely(10));
    QWindow* glWindow = nullptr;
    for (QWindow* window : form->windowHandle()->findChildren<QWindow*>()) {
        if (window->surfaceType() == QSurface::OpenGLSurface) {
            glWindow = window;
        }
    }
    ASSERT_NE(glWindow, nullptr);
    const int started = harness::contextStarts;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        glWindow->destroy();
        ASSERT_TRUE(RunFreely(0)); // frames wait while there is no surface
        glWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(glWindow));
        ASSERT_TRUE(RunFreely(10));
        EXPECT_EQ(harness::contextStarts, started + round) << "one new context per new surface";
        ExpectTheWholeScene("with the new context");
        ExpectReadoutsOfTheModel();
    }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, NewSurfaceTest, ::testing::Values(harness::TSurface::Native),
                         harness::SurfaceName);

} // namespace
