#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

// A colour as the labels read it: red in the low byte, green in the middle, blue in the high.
using TColor = std::uint32_t;

constexpr TColor RgbToColor(int r, int g, int b) {
    return static_cast<TColor>(r) | static_cast<TColor>(g) << 8 | static_cast<TColor>(b) << 16;
}

// An opaque picture with a pixel accessor.
class TBitmap {
public:
    // A white picture of the given size.
    TBitmap(int Width, int Height);
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Outside the picture: black, and nothing is drawn.
    TColor Pixel(int x, int y) const {
        if (!Contains(x, y)) {
            return 0;
        }
        const QRgb rgb = bits[y * stride + x];
        return RgbToColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
    }
    void SetPixel(int x, int y, QRgb rgb) {
        if (Contains(x, y)) {
            bits[y * stride + x] = rgb | 0xff000000u;
        }
    }

private:
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    // The size is kept here too: the accessor runs for every colour byte of every label, every
    // frame, and QImage's own getters are out of line.
    int width;
    int height;
    QImage image; // RGB32, never shared, so bits stays valid
    QRgb* bits;
    qsizetype stride; // in pixels
};

// Same-sized pictures with a one-bit transparency mask: a pixel whose alpha is below half is
// transparent.
class TImageList {
public:
    TImageList(int Width, int Height) : width(Width), height(Height) {}

    int Count() const { return static_cast<int>(pictures.size()); }

    // Returns the new picture's index, or −1 when the picture has the wrong size.
    int Add(const QImage& picture);
    // Masked drawing: the opaque pixels of picture Index go onto Canvas with their top-left
    // corner at (X, Y); transparent ones leave the canvas as it was.
    void Draw(TBitmap& Canvas, int X, int Y, int Index) const;

private:
    int width;
    int height;
    std::vector<QImage> pictures; // ARGB32
};
