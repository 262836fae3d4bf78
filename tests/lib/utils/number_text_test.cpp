/*
 * Checks the text made from floats and doubles against tables of exact strings. Text is compared
 * rather than numbers, which also covers NaN, a value that never equals itself.
 */
#include "lib/utils/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace ZeltoLib::Utils {
namespace {

TEST(FloatText, IsTheShortestDecimalInPlainOrScientificForm) {
    struct Case {
        float value;
        const char* text;
    };
    // Plain digits reach from 0.00001 up to 1e14; 0.000001 and 1e15 already take an exponent,
    // written with its sign and at least two digits.
    const Case cases[] = {
        {0.5f, "0.5"},
        {2.0f, "2"},
        {-0.0f, "-0"},
        {0.1f, "0.1"},
        {100000.0f, "100000"},
        {1e14f, "100000000000000"},
        {1e15f, "1E+15"},
        {0.00001f, "0.00001"},
        {0.000001f, "1E-06"},
        {3.4028235e38f, "3.4028235E+38"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatText(c.value), c.text);
    }
}

TEST(DoubleText, KeepsEveryDigitADoubleNeeds) {
    struct Case {
        double value;
        const char* text;
    };
    // 0.1 + 0.2 is not the double nearest to 0.3, so it needs 17 digits to stay distinct.
    const Case cases[] = {
        {2.5, "2.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {0.000001, "1E-06"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DoubleText(c.value), c.text);
    }
}

}  // namespace
}  // namespace ZeltoLib::Utils
