#include "Assets.h"
#include "ImageList.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(ImageListTest, RefusesPicturesOfAnotherSize) {
    TImageList list(16, 16);
    EXPECT_EQ(list.Add(QImage(15, 16, QImage::Format_ARGB32)), -1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Add(QImage(16, 16, QImage::Format_RGB32)), 0);
}

TEST(ImageListTest, MaskedDrawingKeepsTheCanvasUnderTransparentPixels) {
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(qRgba(0, 0, 0, 0));
    picture.setPixel(2, 3, qRgb(10, 20, 30));
    TImageList list(16, 16);
    list.Add(picture);

    TBitmap canvas(16, 16);
    list.Draw(canvas, 0, 0, 0);
    EXPECT_EQ(canvas.Pixel(2, 3), RgbToColor(10, 20, 30));
    EXPECT_EQ(canvas.Pixel(0, 0), RgbToColor(255, 255, 255));
    EXPECT_EQ(canvas.Pixel(15, 15), RgbToColor(255, 255, 255));

    // An index outside the list draws nothing.
    TBitmap untouched(16, 16);
    list.Draw(untouched, 0, 0, 1);
    list.Draw(untouched, 0, 0, -1);
    EXPECT_EQ(untouched.Pixel(2, 3), RgbToColor(255, 255, 255));
}

TEST(ImageListTest, ColoursReadRedLowGreenMiddleBlueHigh) {
    TBitmap bitmap(2, 2);
    bitmap.SetPixel(1, 0, qRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(bitmap.Pixel(1, 0), 0x563412u);
    EXPECT_EQ(bitmap.Pixel(0, 0), 0xffffffu);
}

struct TLetterCase {
    int index;
    int transparent; // pixels that come out white through the mask
};

class LetterPictureTest : public ::testing::TestWithParam<TLetterCase> {};

// What the pictures must be for the labels: 16 × 16, dark letters, transparent top-left.
TEST_P(LetterPictureTest, IsUsableAsALabel) {
    assets::Register();
    const QImage picture(assets::LetterPictures[static_cast<std::size_t>(GetParam().index)]);
    ASSERT_EQ(picture.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    int transparent = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            transparent += qAlpha(picture.pixel(x, y)) < 128;
        }
    }
    if (GetParam().transparent > 0) {
        EXPECT_EQ(transparent, GetParam().transparent);
    } else {
        EXPECT_GT(transparent, 100); // ground and counters
    }
}

INSTANTIATE_TEST_SUITE_P(Letters, LetterPictureTest,
                         ::testing::Values(TLetterCase{0, 11}, TLetterCase{1, 0},
                                           TLetterCase{2, 0}));

} // namespace
