// The window kept busy: many resizes, and long runs.
#include "ReadoutText.h"
#include "ScenePixels.h"
#include "SceneWidget.h"
#include "Template.h"
#include "WindowHarness.h"
#include "WindowReference.h"

#include <QLineEdit>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using harness::PaintPass;
using harness::WaitFor;

class BusyWindowTest : public harness::TShownWindowTest {
protected:
    std::array<int, 4> Viewport() {
        form->GLScene->makeCurrent();
        std::array<int, 4> viewport{};
        QOpenGLContext::currentContext()->functions()->glGetIntegerv(GL_VIEWPORT, viewport.data());
        return viewport;
    }
};

TEST_F(BusyWindowTest, TwoHundredResizesKeepTheFramesAndTheViewportRight) {
    ASSERT_NE(form->GLScene, nullptr);
    const QSize sizes[] = {{1, 1},      {100, 100}, {1600, 1200}, {640, 480}, {100, 1200},
                           {1600, 100}, {500, 500}, {333, 777},   {1, 1},     {1200, 900}};
    for (int i = 0; i < 200; ++i) {
        const QSize size = sizes[i % std::size(sizes)];
        form->resize(size);
        ASSERT_TRUE(WaitFor([&] { return form->Scene->size() == size; }, 5000))
            << "resize " << i << " to " << size.width() << "x" << size.height();
        const long long before = form->FrameCount();
        PaintPass(*form, *gate);
        ASSERT_EQ(form->FrameCount(), before + 1) << "resize " << i;
        const QSize device = size * form->devicePixelRatio();
        ASSERT_EQ(Viewport(), (std::array<int, 4>{0, 0, device.width(), device.height()}))
            << "resize " << i;
    }
    form->resize(500, 500);
    ASSERT_TRUE(WaitFor([&] { return form->Scene->size() == QSize(500, 500); }));
    PaintPass(*form, *gate);
    const QImage image = form->GLScene->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(pixels::Near(image, {250, 250}, pixels::Blue, 2)) << "C at the centre again";
    ExpectReadoutsOfTheModel();
}

// Long runs, on request: LINKAGE_ENDURANCE_FRAMES frames, then the readouts are still the model's
// and, past the warm-up, resident memory has grown by less than 1 MiB.
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

TEST_F(BusyWindowTest, LongRunKeepsTheReadoutsTrueAndTheMemoryFlat) {
    const long long frames = qEnvironmentVariableIntValue("LINKAGE_ENDURANCE_FRAMES");
    if (frames <= 0) {
        GTEST_SKIP() << "set LINKAGE_ENDURANCE_FRAMES to run";
    }
    const long long warmUp = frames / 5; // caches, glyphs and heap settle in the first thousands
    ASSERT_TRUE(RunFreely(warmUp, 600000));
    const double warm = ResidentMiB();
    while (form->FrameCount() < frames) {
        ASSERT_TRUE(RunFreely(std::min<long long>(5000, frames - form->FrameCount()), 600000));
        ExpectReadoutsOfTheModel();
    }
    const double grown = ResidentMiB() - warm;
    std::printf("frames %lld, resident after warm-up %.2f MiB, grown since %.3f MiB\n",
                form->FrameCount(), warm, grown);
#if !defined(__SANITIZE_ADDRESS__) // its quarantine holds freed memory back on purpose
    EXPECT_LT(grown, 1.0);
#endif
}

} // namespace
