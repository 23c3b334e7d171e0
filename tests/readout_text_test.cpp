#include "ReadoutText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct TTextCase {
    double value;
    const char* separator;
    const char* text;
};

class ReadoutTextTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(ReadoutTextTest, Converts) {
    const TTextCase& c = GetParam();
    EXPECT_EQ(ReadoutText(c.value, c.separator), c.text) << "value " << c.value;
}

constexpr double Inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, ReadoutTextTest,
    ::testing::Values(
        // Either zero, without a sign.
        TTextCase{0.0, ".", "0"}, TTextCase{-0.0, ".", "0"},
        // The readouts of the first frame: B's rate and D's (negative) zero.
        TTextCase{-0.000522620055717809, ".", "-0.000522620055717809"},
        // Fixed notation down to 0.0001, exponent notation below.
        TTextCase{0.0001, ".", "0.0001"}, TTextCase{0.00001, ".", "1E-5"},
        TTextCase{0.0000015, ".", "1.5E-6"}, TTextCase{-0.00001, ".", "-1E-5"},
        // Fixed notation up to below 1E15.
        TTextCase{1e15 - 1, ".", "999999999999999"}, TTextCase{1e15, ".", "1E15"},
        TTextCase{123456.5, ".", "123456.5"}, TTextCase{100, ".", "100"},
        TTextCase{1.5e20, ".", "1.5E20"},
        // Fifteen digits, the sixteenth rounding half up.
        TTextCase{2.0 / 3.0, ".", "0.666666666666667"},
        TTextCase{1.0 / 3.0, ".", "0.333333333333333"}, TTextCase{0.1, ".", "0.1"},
        // A carry through all fifteen digits gives 1 one decade up, even across a notation.
        TTextCase{0.9999999999999999, ".", "1"}, TTextCase{999999999999999.9, ".", "1E15"},
        TTextCase{0.00009999999999999999, ".", "0.0001"},
        // Special values.
        TTextCase{Inf, ".", "INF"}, TTextCase{-Inf, ".", "-INF"},
        TTextCase{std::numeric_limits<double>::quiet_NaN(), ".", "NAN"},
        // Extremes.
        TTextCase{std::numeric_limits<double>::denorm_min(), ".", "4.94065645841247E-324"},
        TTextCase{std::numeric_limits<double>::max(), ".", "1.79769313486232E308"},
        TTextCase{-std::numeric_limits<double>::max(), ".", "-1.79769313486232E308"},
        // The separator is the caller's, in both notations.
        TTextCase{-0.000522620055717809, ",", "-0,000522620055717809"},
        TTextCase{0.0000015, ",", "1,5E-6"},
        TTextCase{2.5, "\xd9\xab",
                  "2\xd9\xab"
                  "5"}));

TEST(ReadoutTextTest, RunningReadoutsFitTheBox) {
    // B's and D's rates stay between about −0.0024 and −0.0004: fixed notation, ≤ 21 characters.
    for (double v = -0.0024; v <= -0.0004; v += 0.0000137) {
        const std::string text = ReadoutText(v, ".");
        EXPECT_LE(text.size(), 21u) << text;
        EXPECT_EQ(text.find('E'), std::string::npos) << text;
        EXPECT_EQ(text.rfind("-0.00", 0), 0u) << text;
    }
}

} // namespace
