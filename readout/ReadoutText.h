#pragma once

#include <string>
#include <string_view>

// A double as the readouts show it: at most 15 significant digits, trailing zeros dropped, fixed
// notation from 0.0001 up to below 1E15 and exponent notation outside, "0" for either zero,
// "INF", "-INF" and "NAN" for the special values. No digit grouping.
// DecimalSeparator is one character, UTF-8 encoded.
std::string ReadoutText(double Value, std::string_view DecimalSeparator);
