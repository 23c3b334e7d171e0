/*
 * Turns XPM drawings compiled in as string arrays into 32-bit pixels. The parser takes the header,
 * then the colour table, then the rows, and returns an empty picture at the first line it can't
 * read. The three letters are parsed together on the first request and kept.
 */
#include "LetterPictures.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {
#include "letter_a.xpm"
#include "letter_b.xpm"
#include "letter_d.xpm"
} // namespace

namespace assets {

TPicture ParseXpm(const char* const* Lines) {
    int width = 0;
    int height = 0;
    int colours = 0;
    int perPixel = 0;
    if (std::sscanf(Lines[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 ||
        perPixel != 1 || width <= 0 || height <= 0 || colours <= 0) {
        return {};
    }
    std::map<char, std::uint32_t> palette;
    for (int i = 1; i <= colours; ++i) {
        const char* line = Lines[i];
        unsigned rgb = 0;
        if (std::strcmp(line + 1, " c None") == 0) {
            palette[line[0]] = 0; // transparent
        } else if (std::sscanf(line + 1, " c #%6x", &rgb) == 1) {
            // The scan fills only the low 24 bits, so opaque alpha is added: #102030 becomes
            // 0xff102030.
            palette[line[0]] = 0xff000000u | rgb;
        } else {
            return {};
        }
    }
    TPicture picture{width, height, {}};
    for (int y = 0; y < height; ++y) {
        // With 2 colours, strings 1 and 2 are the palette and row 0 is string 3.
        const char* row = Lines[1 + colours + y];
        if (std::strlen(row) != static_cast<std::size_t>(width)) {
            return {};
        }
        for (int x = 0; x < width; ++x) {
            const auto colour = palette.find(row[x]);
            if (colour == palette.end()) {
                return {};
            }
            picture.Argb.push_back(colour->second);
        }
    }
    return picture;
}

const TPicture& LetterPicture(int Index) {
    static const std::array<TPicture, 3> letters = {ParseXpm(letter_a), ParseXpm(letter_b),
                                                    ParseXpm(letter_d)};
    return letters.at(static_cast<std::size_t>(Index));
}

} // namespace assets
