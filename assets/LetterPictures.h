#pragma once

#include <cstdint>
#include <vector>

namespace assets {

// A picture as its pixels: rows top to bottom, each pixel alpha, red, green, blue from the high
// byte down.
struct TPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Argb;
};

// The letters A, B and D (Index 0, 1, 2): 16 × 16, upright, dark on white with a transparent
// top-left pixel. Compiled in from their XPM drawings, with no library to read them.
const TPicture& LetterPicture(int Index);

// The pixels of an XPM drawing, given as the strings of its C array; an empty picture where the
// drawing is not one this reads (one character a pixel, colours as "#RRGGBB" or "None").
TPicture ParseXpm(const char* const* Lines);

} // namespace assets
