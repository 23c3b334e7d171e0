// The window kept busy: many resizes, and long runs.
#include "ReadoutText.h"
#include "ScenePixels.h"
#include "Template.h"
#include "WindowHarness.h"
#include "WindowReference.h"

#include <QLineEdit>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using harness::PaintPass;
using harness::WaitFor;

class BusyWindowTest : public harness::TShownWindowTest {};

// The viewport follows the client area, in device pixels: C's pivot lands at the centre of the
// scene and O's ground mark where the stretched camera puts it, whatever the size.
TEST_P(BusyWindowTest, TwoHundredResizesKeepTheFramesAndThePictureRight) {
    const QSize sizes[] = {{1, 1},      {100, 100}, {1600, 1000}, {640, 480}, {100, 1000},
                           {1600, 100}, {500, 500}, {333, 777},   {1, 1},     {1200, 900}};
    for (int i = 0; i < 200; ++i) {
        const QSize size = sizes[i % std::size(sizes)];
        form->resize(size);
        ASSERT_TRUE(WaitFor([&] { return form->Scene->size() == size; }, 5000))
            << "resize " << i << " to " << size.width() << "x" << size.height();
        const long long before = form->FrameCount();
        PaintPass(*form, *gate);
        ASSERT_EQ(form->FrameCount(), before + 1) << "resize " << i;
        if (size.width() < 300 || size.height() < 300) {
            continue; // the marks are too small to tell apart, or the boxes cover them
        }
        if (!form->screen()->geometry().contains(QRect(form->Scene->mapToGlobal(QPoint()), size))) {
            continue; // partly off the screen, which has nothing to show there
        }
        const QImage image = harness::OnScreen(form->Scene);
        ASSERT_EQ(image.size(), size * form->devicePixelRatio()) << "resize " << i;
        const QPoint centre(image.width() / 2, image.height() / 2);
        ASSERT_TRUE(pixels::Near(image, centre, pixels::Blue, 2))
            << "resize " << i << ": C's pivot off the centre";
        ASSERT_TRUE(pixels::Near(image, pixels::Project(image, 0, -0.14), pixels::Blue, 1))
            << "resize " << i << ": O's ground mark out of place";
    }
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

TEST_P(BusyWindowTest, LongRunKeepsTheReadoutsTrueAndTheMemoryFlat) {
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

INSTANTIATE_TEST_SUITE_P(Surfaces, BusyWindowTest,
                         ::testing::Values(harness::TSurface::Native, harness::TSurface::Composed),
                         harness::SurfaceName);

} // namespace
