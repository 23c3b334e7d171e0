#include "ImageList.h"

TBitmap::TBitmap(int Width, int Height)
    : width(Width), height(Height), image(Width, Height, QImage::Format_RGB32),
      bits(reinterpret_cast<QRgb*>(image.bits())),
      stride(image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb))) {
    image.fill(Qt::white);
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
