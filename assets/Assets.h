#pragma once

#include <array>

// Resource paths of the pictures compiled into the program.
namespace assets {

// The letters A, B and D: 16 × 16, upright, dark on white with a transparent top-left pixel.
constexpr std::array<const char*, 3> LetterPictures = {":/letter_a.xpm", ":/letter_b.xpm",
                                                       ":/letter_d.xpm"};
constexpr const char* ApplicationIcon = ":/linkage.png";

// Registers the resources. Linking this library already does, except where a linker drops their
// objects; harmless to call more than once.
void Register();

} // namespace assets
