#include "ReadoutText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr int RoughDigits = 18;
constexpr int ShownDigits = 15;

struct TDecimal {
    std::array<char, ShownDigits> digits{}; // '0'..'9'
    int count = 0;                          // significant digits kept, 1..15
    int exponent = 0;                       // value = 0.d1d2…dn × 10^exponent
};

// Rounds to 18 digits first and then to 15 from those, half up on the sixteenth: the double
// rounding is deliberate and can differ from rounding the exact value to 15 digits.
TDecimal ToDecimal(double magnitude) {
    // to_chars knows no locale: the C library's decimal point would follow the process locale,
    // and may be more than one byte.
    char text[40];
    const char* end = std::to_chars(std::begin(text), std::end(text), magnitude,
                                    std::chars_format::scientific, RoughDigits - 1)
                          .ptr;
    // text: d.ddddddddddddddddde±x
    std::array<char, RoughDigits> rough{};
    rough[0] = text[0];
    for (int i = 1; i < RoughDigits; ++i) {
        rough[static_cast<std::size_t>(i)] = text[i + 1];
    }
    TDecimal d;
    const char* exponent = text + RoughDigits + 2; // after "e"
    if (*exponent == '+') {
        ++exponent; // from_chars takes no plus sign
    }
    std::from_chars(exponent, end, d.exponent);
    ++d.exponent;

    for (int i = 0; i < ShownDigits; ++i) {
        d.digits[static_cast<std::size_t>(i)] = rough[static_cast<std::size_t>(i)];
    }
    if (rough[ShownDigits] >= '5') {
        int i = ShownDigits - 1;
        for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i) {
            d.digits[static_cast<std::size_t>(i)] = '0';
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits[0] = '1';
            ++d.exponent;
        }
    }
    d.count = ShownDigits;
    while (d.count > 1 && d.digits[static_cast<std::size_t>(d.count - 1)] == '0') {
        --d.count;
    }
    return d;
}

} // namespace

std::string ReadoutText(double Value, std::string_view DecimalSeparator) {
    if (Value == 0) {
        return "0";
    }
    std::string text = std::signbit(Value) ? "-" : "";
    if (std::isnan(Value)) {
        return "NAN";
    }
    if (std::isinf(Value)) {
        return text + "INF";
    }

    const TDecimal d = ToDecimal(std::fabs(Value));
    const auto digit = [&d](int i) { return d.digits[static_cast<std::size_t>(i)]; };
    if (d.exponent >= -3 && d.exponent <= 15) {
        if (d.exponent <= 0) {
            text += '0';
            text += DecimalSeparator;
            text.append(static_cast<std::size_t>(-d.exponent), '0');
            text.append(d.digits.data(), static_cast<std::size_t>(d.count));
        } else {
            for (int i = 0; i < d.exponent; ++i) {
                text += i < d.count ? digit(i) : '0';
            }
            if (d.count > d.exponent) {
                text += DecimalSeparator;
                text.append(d.digits.data() + d.exponent,
                            static_cast<std::size_t>(d.count - d.exponent));
            }
        }
    } else {
        text += digit(0);
        if (d.count > 1) {
            text += DecimalSeparator;
            text.append(d.digits.data() + 1, static_cast<std::size_t>(d.count - 1));
        }
        text += 'E';
        text += std::to_string(d.exponent - 1);
    }
    return text;
}
