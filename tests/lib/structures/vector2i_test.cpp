/*
 * Checks an integer vector type: its operators, interpolation, magnitude, hash, equality and text
 * form. Most arithmetic sits in one table of computed and expected values, whose rows also fix the
 * edge cases: fractions are cut toward zero, integer overflow wraps, and division by zero
 * saturates.
 */
#include "lib/structures/vector2i.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

namespace ZeltoLib::DataStructures {

// Beside the type, where GoogleTest finds it.
void PrintTo(Vector2i v, std::ostream* os) {
    *os << v.ToString();
}

namespace {

TEST(Vector2i, Arithmetic) {
    struct Case {
        const char* name;
        Vector2i got;
        Vector2i expected;
    };
    // Limits for the wrapping rows: Max * 2 is 2^32 - 2, which reads as -2 in 32 bits. Division by
    // 0.0f gives infinities instead, which are clamped to Max and Min.
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    // Lerp truncates the final result, not the offset: from 10 to 0 at 0.55 it reaches 4.5 and
    // gives 4, where truncating the offset 5.5 first would give 5.
    const Case cases[] = {
        {"Left + Up", Vector2i::Left + Vector2i::Up, {-1, 1}},
        {"Right - Down", Vector2i::Right - Vector2i::Down, {1, 1}},
        {"times 3", Vector2i(2, -3) * 3, {6, -9}},
        {"3 times", 3 * Vector2i(2, -3), {6, -9}},
        {"times 0.5 truncates", Vector2i(5, -5) * 0.5f, {2, -2}},
        {"times a double", Vector2i(5, -5) * 0.5, {2, -2}},
        {"over 2 truncates", Vector2i(7, -7) / 2, {3, -3}},
        {"over 2.0", Vector2i(7, -7) / 2.0f, {3, -3}},
        {"Lerp 0.55", Vector2i::Lerp({0, 0}, {10, 10}, 0.55f), {5, 5}},
        {"Lerp clamps above", Vector2i::Lerp({0, 0}, {10, 10}, 2.0f), {10, 10}},
        {"Lerp clamps below", Vector2i::Lerp({0, 0}, {10, 10}, -1.0f), {0, 0}},
        {"Lerp backwards", Vector2i::Lerp({10, 0}, {0, 0}, 0.55f), {4, 0}},
        {"sum wraps", Vector2i(Max, 0) + Vector2i(1, 0), {Min, 0}},
        {"difference wraps", Vector2i(Min, 0) - Vector2i(1, 0), {Max, 0}},
        {"product wraps", Vector2i(Max, 1) * 2, {-2, 2}},
        {"over 0 saturates", Vector2i(1, -1) / 0.0f, {Max, Min}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST(Vector2i, MagnitudeEqualityAndHash) {
    EXPECT_EQ(Vector2i(3, -4).Magnitude(), 5.0f);
    // x is multiplied by 397 and combined with y: 397 and 2 give 399. With x at its maximum, the
    // product wraps to 2^31 - 397 = 2147483251.
    EXPECT_EQ(Vector2i(1, 2).GetHashCode(), 399);
    EXPECT_EQ(Vector2i(0, 0).GetHashCode(), 0);
    // Wrapping, not undefined.
    EXPECT_EQ(Vector2i(std::numeric_limits<std::int32_t>::max(), 0).GetHashCode(), 2147483251);
    EXPECT_TRUE(Vector2i(1, 2).Equals({1, 2}));
    EXPECT_NE(Vector2i(1, 2), Vector2i(2, 1));
    EXPECT_EQ(Vector2i(1, -2).ToVector2(), Engine::Vector2(1.0f, -2.0f));
    // The repeated (1, 2) collapses into one entry, which needs the hash and equality to agree.
    const std::unordered_set<Vector2i> cells = {{1, 2}, {1, 2}, {2, 1}};
    EXPECT_EQ(cells.size(), 2u);
}

TEST(Vector2i, TextHasNoSpaces) {
    EXPECT_EQ(Vector2i(-1, 0).ToString(), "(-1,0)");
    EXPECT_EQ(Vector2i::Zero.ToString(), "(0,0)");
}

}  // namespace
}  // namespace ZeltoLib::DataStructures
