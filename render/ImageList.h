#pragma once

#include <cstdint>
#include <vector>

// A colour as the labels read it: red in the low byte, green in the middle, blue in the high.
using TColor = std::uint32_t;

constexpr TColor RgbToColor(int r, int g, int b) {
    return static_cast<TColor>(r) | static_cast<TColor>(g) << 8 | static_cast<TColor>(b) << 16;
}

// A pixel of a picture with transparency: alpha, red, green and blue from the high byte down.
using TArgb = std::uint32_t;

constexpr TArgb Argb(int a, int r, int g, int b) {
    return static_cast<TArgb>(a) << 24 | static_cast<TArgb>(r) << 16 | static_cast<TArgb>(g) << 8 |
           static_cast<TArgb>(b);
}

// An opaque picture with a pixel accessor.
class TBitmap {
public:
    // A white picture of the given size.
    TBitmap(int Width, int Height)
        : width(Width), height(Height),
          pixels(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height),
                 RgbToColor(255, 255, 255)) {}
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Outside the picture: black, and nothing is drawn.
    TColor Pixel(int x, int y) const { return Contains(x, y) ? pixels[At(x, y)] : 0; }
    void SetPixel(int x, int y, TColor color) {
        if (Contains(x, y)) {
            pixels[At(x, y)] = color;
        }
    }

private:
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::size_t At(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }

    int width;
    int height;
    std::vector<TColor> pixels;
};

// Same-sized pictures with a one-bit transparency mask: a pixel whose alpha is below half is
// transparent.
class TImageList {
public:
    TImageList(int Width, int Height) : width(Width), height(Height) {}

    int Count() const { return static_cast<int>(pictures.size()); }

    // Picture rows top to bottom, Width pixels each. Returns the new picture's index, or −1 when
    // the picture has the wrong size.
    int Add(int Width, int Height, const std::vector<TArgb>& Pixels);
    // Masked drawing: the opaque pixels of picture Index go onto Canvas with their top-left
    // corner at (X, Y); transparent ones leave the canvas as it was.
    void Draw(TBitmap& Canvas, int X, int Y, int Index) const;

private:
    int width;
    int height;
    std::vector<std::vector<TArgb>> pictures;
};
