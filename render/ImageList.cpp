#include "ImageList.h"

namespace {
int liveBitmaps = 0;
}

TBitmap::TBitmap(int Width, int Height) : image(Width, Height, QImage::Format_RGB32) {
    image.fill(Qt::white);
    ++liveBitmaps;
}

TBitmap::TBitmap(const TBitmap& other) : image(other.image) {
    ++liveBitmaps;
}

TBitmap::~TBitmap() {
    --liveBitmaps;
}

int TBitmap::LiveCount() {
    return liveBitmaps;
}

TColor TBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
        return 0;
    }
    // constScanLine does not detach, unlike pixel() on a shared image.
    const QRgb rgb = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
    return RgbToColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void TBitmap::SetPixel(int x, int y, QRgb rgb) {
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) {
        reinterpret_cast<QRgb*>(image.scanLine(y))[x] = rgb | 0xff000000u;
    }
}

int TImageList::Add(const QImage& picture) {
    if (picture.width() != width || picture.height() != height) {
        return -1;
    }
    pictures.push_back(picture.convertToFormat(QImage::Format_ARGB32));
    return Count() - 1;
}

void TImageList::Draw(TBitmap& Canvas, int X, int Y, int Index) const {
    if (Index < 0 || Index >= Count()) {
        return;
    }
    const QImage& picture = pictures[static_cast<std::size_t>(Index)];
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qAlpha(row[x]) >= 128) {
                Canvas.SetPixel(X + x, Y + y, row[x]);
            }
        }
    }
}
