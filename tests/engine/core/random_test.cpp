/*
 * Checks the shared random generator in three ways: exact values pinned for known seeds, bounds
 * that draws must keep, and averages over many draws that show an even spread. The tests share one
 * global sequence, which InitState restarts and draws advance, so a test that pins a value seeds
 * first. A Stream carries its own state and is compared with the shared sequence draw for draw.
 */
#include "engine/core/random.h"

#include "tests/support/test_resets.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Engine {
namespace {

// Initialising this constant is what registers the reset. Without it the tests that do not seed
// would start wherever the test before them left the shared sequence.
[[maybe_unused]] const bool ResetRegistered =
    Zelto::TestSupport::ResetBeforeEachTest([] { Random::ResetForTests(); });

// Seeds whose first draw has its top 24 bits all zero / all one, so Value() gives exactly 0 / 1.
constexpr int SeedDrawingZero = 3054910;
constexpr int SeedDrawingOne = 19333426;

// With 100000 samples a measured share has a standard error of at most sqrt(0.25 / 100000), about
// 0.0016, so a tolerance of 0.01 is over six of them wide. Fewer draws would need wider
// tolerances.
constexpr int Draws = 100000;

float Length(Vector3 v) {
    return std::sqrt(v.SqrMagnitude());
}

float Length(Vector2 v) {
    return std::sqrt(v.SqrMagnitude());
}

// Reseeds the shared sequence and leaves it count draws further on, so a caller must take what it
// wants from the old sequence before calling.
std::vector<std::uint32_t> FirstBits(int seed, int count) {
    Random::InitState(seed);
    std::vector<std::uint32_t> bits;
    bits.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        bits.push_back(Random::NextBits());
    }
    return bits;
}

TEST(Random, PinsTheFirstDrawsOfASeed) {
    EXPECT_EQ(FirstBits(42, 4),
              (std::vector<std::uint32_t>{1776835114u, 4165204688u, 17111135u, 2317295270u}));

    Random::InitState(42);
    std::vector<int> ints;
    ints.reserve(4);
    for (int i = 0; i < 4; ++i) {
        ints.push_back(Random::Range(0, 100));
    }
    // Each int is the matching raw draw above scaled to the span: 1776835114 / 2^32 is 0.4137,
    // which times 100 gives 41, and 17111135 / 2^32 is 0.00398, which gives 0. A change of scaling
    // shows here even if the raw bits stay the same.
    EXPECT_EQ(ints, (std::vector<int>{41, 96, 0, 53}));

    // The seed of the level shuffle.
    Random::InitState(20);
    std::vector<int> shuffleDraws;
    shuffleDraws.reserve(6);
    for (int i = 0; i < 6; ++i) {
        shuffleDraws.push_back(Random::Range(0, 10));
    }
    EXPECT_EQ(shuffleDraws, (std::vector<int>{0, 2, 2, 7, 6, 6}));

    Random::InitState(42);
    // The top 24 bits of the first draw are 1776835114 >> 8 = 6940762, and 6940762 / (2^24 - 1) is
    // 0.4137017. Dividing by 2^24 - 1 lets a draw of all ones reach exactly 1.
    EXPECT_EQ(Random::Value(), 0.413701683f);
    EXPECT_EQ(Random::Value(), 0.9697873f);

    Random::InitState(7);
    const Vector3 onSphere = Random::OnUnitSphere();
    EXPECT_EQ(onSphere, Vector3(-0.305650264f, -0.523399889f, 0.795380712f))
        << onSphere.x << ", " << onSphere.y << ", " << onSphere.z;
}

TEST(Random, SeedsRestartTheirOwnSequence) {
    EXPECT_EQ(FirstBits(123, 8), FirstBits(123, 8));
    EXPECT_NE(FirstBits(0, 4), FirstBits(1, 4));
    EXPECT_NE(FirstBits(-1, 4), FirstBits(1, 4));
    EXPECT_NE(FirstBits(INT_MIN, 4), FirstBits(0, 4));

    const std::vector<std::uint32_t> fromDefault = FirstBits(Random::DefaultSeed, 4);
    Random::InitState(99);
    Random::NextBits();
    Random::ResetForTests();
    std::vector<std::uint32_t> afterReset;
    afterReset.reserve(4);
    for (int i = 0; i < 4; ++i) {
        afterReset.push_back(Random::NextBits());
    }
    EXPECT_EQ(afterReset, fromDefault);
}

TEST(Random, AStreamDrawsTheSharedSequenceOfItsSeedWithoutTouchingIt) {
    Random::Stream stream(42);
    Random::InitState(42);
    // Both sides draw in lockstep, so each later comparison also needs the calls before it to have
    // used up the same number of raw draws.
    EXPECT_EQ(stream.NextBits(), Random::NextBits());
    EXPECT_EQ(stream.Range(0, 100), Random::Range(0, 100));
    EXPECT_EQ(stream.Range(-2.0f, 5.0f), Random::Range(-2.0f, 5.0f));
    EXPECT_EQ(stream.InsideUnitCircle(), Random::InsideUnitCircle());
    EXPECT_EQ(stream.OnUnitSphere(), Random::OnUnitSphere());

    // Draws of a stream leave the shared sequence where it was, and the shared draws leave the stream.
    const std::uint32_t sharedNext = FirstBits(9, 2).back();
    // FirstBits has just moved the shared sequence, so it is seeded again and advanced by one; its
    // next draw is then sharedNext unless the stream disturbs it.
    Random::InitState(9);
    Random::NextBits();
    Random::Stream other(9);
    const std::uint32_t otherFirst = other.NextBits();
    EXPECT_EQ(Random::NextBits(), sharedNext);
    // FirstBits reseeds the shared sequence, so this check has to come after the one on
    // sharedNext.
    EXPECT_EQ(otherFirst, FirstBits(9, 1).front());
}

TEST(Random, IntRangeStaysInsideAndGivesMinForAnEmptyRange) {
    struct Case {
        const char* name;
        int min;
        int maxExclusive;
    };
    // An empty or inverted range gives min, so the bounds 5 and 4 yield 5. The whole int range
    // spans 2^32 - 1 values, a width that no int can hold.
    const std::array<Case, 7> cases = {{
        {"equal bounds", 5, 5},
        {"inverted bounds", 5, 4},
        {"one value", -3, -2},
        {"small", 0, 3},
        {"negative", -10, -4},
        {"whole int range", INT_MIN, INT_MAX},
        {"across zero", -2, 3},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 1000; ++i) {
            const int got = Random::Range(c.min, c.maxExclusive);
            if (c.maxExclusive <= c.min) {
                ASSERT_EQ(got, c.min);
            } else {
                ASSERT_GE(got, c.min);
                ASSERT_LT(got, c.maxExclusive);
            }
        }
    }
}

TEST(Random, IntRangeDrawsEveryValueEvenly) {
    std::array<int, 6> counts{};
    for (int i = 0; i < 60000; ++i) {
        const int got = Random::Range(-2, 4);
        ASSERT_GE(got, -2);
        ASSERT_LT(got, 4);
        const int slot = got + 2;
        ++counts[static_cast<std::size_t>(slot)];
    }
    for (std::size_t value = 0; value < counts.size(); ++value) {
        EXPECT_NEAR(counts[value], 10000, 500) << "value " << static_cast<int>(value) - 2;
    }
}

TEST(Random, IntRangeOverALargeSpanHasNoModuloBias) {
    // A span of 3 * 2^30: reducing 32 bits modulo the span would make the lowest third twice as likely,
    // pulling the mean position down to 5/12.
    const int min = INT_MIN;
    const int maxExclusive = 1 << 30;
    // Taken in double because 2^30 - INT_MIN is 3 * 2^30, beyond what int can hold.
    const double span = static_cast<double>(maxExclusive) - min;
    double sum = 0.0;
    for (int i = 0; i < Draws; ++i) {
        sum += (static_cast<double>(Random::Range(min, maxExclusive)) - min) / span;
    }
    EXPECT_NEAR(sum / Draws, 0.5, 0.01);
}

TEST(Random, ValueAndFloatRangeIncludeBothEnds) {
    Random::InitState(SeedDrawingZero);
    EXPECT_EQ(Random::Value(), 0.0f);
    Random::InitState(SeedDrawingOne);
    EXPECT_EQ(Random::Value(), 1.0f);

    struct Case {
        const char* name;
        float a;
        float b;
    };
    // The wide pair is 6e38 apart, more than the largest float of about 3.4e38, so a width
    // computed as b - a in float would be infinite. The inverted pair must still run from a to b,
    // not from the lower to the higher.
    const std::array<Case, 4> cases = {{
        {"ordered", 0.1f, 0.3f},
        {"inverted", 5.0f, -5.0f},
        {"wide", -3.0e38f, 3.0e38f},
        {"equal", 2.5f, 2.5f},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Random::InitState(SeedDrawingZero);
        EXPECT_EQ(Random::Range(c.a, c.b), c.a);
        Random::InitState(SeedDrawingOne);
        EXPECT_EQ(Random::Range(c.a, c.b), c.b);
        const float low = std::fmin(c.a, c.b);
        const float high = std::fmax(c.a, c.b);
        for (int i = 0; i < 1000; ++i) {
            const float got = Random::Range(c.a, c.b);
            ASSERT_GE(got, low);
            ASSERT_LE(got, high);
        }
    }
}

TEST(Random, FloatDrawsAreEvenlySpread) {
    double valueSum = 0.0;
    double rangeSum = 0.0;
    int belowQuarter = 0;
    for (int i = 0; i < Draws; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        valueSum += value;
        belowQuarter += value < 0.25f ? 1 : 0;
        rangeSum += Random::Range(3.0f, -1.0f);
    }
    EXPECT_NEAR(valueSum / Draws, 0.5, 0.01);
    EXPECT_NEAR(static_cast<double>(belowQuarter) / Draws, 0.25, 0.01);
    EXPECT_NEAR(rangeSum / Draws, 1.0, 0.02);
}

TEST(Random, OnUnitSphereIsUniformOnTheSphere) {
    Vector3 sum;
    double zSquaredSum = 0.0;
    for (int i = 0; i < Draws; ++i) {
        const Vector3 v = Random::OnUnitSphere();
        ASSERT_NEAR(Length(v), 1.0f, 1e-6f) << v.x << ", " << v.y << ", " << v.z;
        sum += v;
        zSquaredSum += static_cast<double>(v.z) * v.z;
    }
    // A mean near zero shows that no side is favoured, but points bunched symmetrically would pass
    // it too, which is why the squares are checked as well.
    EXPECT_LT(Length(sum / static_cast<float>(Draws)), 0.02f);
    // Uniform on the sphere, each squared coordinate averages 1/3; normalised cube points do not.
    EXPECT_NEAR(zSquaredSum / Draws, 1.0 / 3.0, 0.01);
}

TEST(Random, InsidePointsFillTheBallAndTheDiscEvenly) {
    int ballInner = 0;
    int discInner = 0;
    for (int i = 0; i < Draws; ++i) {
        const Vector3 inBall = Random::InsideUnitSphere();
        ASSERT_LE(inBall.SqrMagnitude(), 1.0f + 1e-6f) << inBall.x << ", " << inBall.y << ", " << inBall.z;
        ballInner += Length(inBall) < 0.5f ? 1 : 0;
        const Vector2 inDisc = Random::InsideUnitCircle();
        ASSERT_LE(inDisc.SqrMagnitude(), 1.0f + 1e-6f) << inDisc.x << ", " << inDisc.y;
        discInner += Length(inDisc) < 0.5f ? 1 : 0;
    }
    // The inner half radius holds 1/8 of the ball's volume and 1/4 of the disc's area.
    EXPECT_NEAR(static_cast<double>(ballInner) / Draws, 0.125, 0.01);
    EXPECT_NEAR(static_cast<double>(discInner) / Draws, 0.25, 0.01);
}

TEST(Random, RotationUniformGivesUnitQuaternionsSpreadOverEveryComponent) {
    // The four squares of a unit quaternion add up to 1, so if no component is favoured each
    // averages 1/4.
    std::array<double, 4> squaredSums{};
    for (int i = 0; i < Draws; ++i) {
        const Quaternion q = Random::RotationUniform();
        const std::array<double, 4> components = {q.x, q.y, q.z, q.w};
        double norm = 0.0;
        for (std::size_t c = 0; c < 4; ++c) {
            norm += components[c] * components[c];
            squaredSums[c] += components[c] * components[c];
        }
        ASSERT_NEAR(norm, 1.0, 1e-6) << q.x << ", " << q.y << ", " << q.z << ", " << q.w;
    }
    for (std::size_t c = 0; c < 4; ++c) {
        EXPECT_NEAR(squaredSums[c] / Draws, 0.25, 0.01) << "component " << c;
    }
}

}  // namespace
}  // namespace Engine
