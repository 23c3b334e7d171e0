/*
 * Stores equal-sized pictures and copies their opaque pixels onto a bitmap. The size check on
 * adding is what keeps the unchecked pixel indexing in drawing within range.
 */
#include "ImageList.h"

int TImageList::Add(int Width, int Height, const std::vector<TArgb>& Pixels) {
    if (Width != width || Height != height ||
        Pixels.size() != static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height)) {
        return -1;
    }
    pictures.push_back(Pixels);
    return Count() - 1;
}

void TImageList::Draw(TBitmap& Canvas, int X, int Y, int Index) const {
    if (Index < 0 || Index >= Count()) {
        // An unknown index leaves the canvas as it was.
        return;
    }
    const std::vector<TArgb>& picture = pictures[static_cast<std::size_t>(Index)];
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TArgb pixel = picture[static_cast<std::size_t>(y * width + x)];
            // Alpha 128 is drawn and 127 skipped; alpha is then dropped and the channels
            // reordered, so 0x80FF0000 becomes 0x0000FF.
            if (pixel >> 24 >= 128) {
                Canvas.SetPixel(X + x, Y + y,
                                RgbToColor(pixel >> 16 & 0xff, pixel >> 8 & 0xff, pixel & 0xff));
            }
        }
    }
}
