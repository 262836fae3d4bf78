/*
 * Checks how single kinds of value are written and read back: floats to the last bit, then
 * vectors, rotations, colours, unsigned integers and enums. The float tests send a one-field
 * record through ToJson and FromJsonOverwrite and compare bit patterns, first for chosen edge
 * values and then for a seeded random run. The last test pins the text of a mixed record and then
 * reads a hand-written variant of it, because the two directions do not accept quite the same
 * forms.
 */
#include "engine/core/errors.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector4.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Engine {
namespace {

enum class Mode : std::int32_t { Off, Slow, Fast };
BOOST_DESCRIBE_ENUM(Mode, Off, Slow, Fast)

struct FloatHolder {
    // The only member, so the text around a number is always {"value":...}.
    float value = 0.0f;
    ZELTO_REFLECT(FloatHolder, (), (value))
};

TEST(Json, FloatsAreWrittenShortestAndReadBackBitForBit) {
    struct Case {
        float value;
        const char* text;
    };
    const std::array<Case, 9> cases = {{
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216.0"},
        {-2.5f, "-2.5"},
        {-0.0f, "-0.0"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        // Its shortest decimal, read as a double, rounds to the neighbouring float.
        {7.038531e-26f, nullptr},
    }};
    // A null text skips the comparison of the written form and leaves only the round trip to
    // check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string text = Json::ToJson(FloatHolder{c.value});
        if (c.text != nullptr) {
            EXPECT_EQ(text, std::string(R"({"value":)") + c.text + "}");
        }
        // Starts at 1, a value no case uses, so a read that did nothing cannot pass.
        FloatHolder read{1.0f};
        Json::FromJsonOverwrite(text, read);
        // Bits are compared because -0.0f == 0.0f would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.value), std::bit_cast<std::uint32_t>(c.value))
            << text << " read as " << read.value;
    }
}

TEST(Json, EveryKindOfFiniteFloatReadsBackBitForBit) {
    // The fixed seed makes each run try the same bit patterns, so a failure can be repeated.
    Random::InitState(5);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t bits = Random::NextBits();
        const auto value = std::bit_cast<float>(bits);
        // Infinities and NaNs have no JSON form and ToJson throws on them.
        if (!std::isfinite(value)) {
            continue;
        }
        FloatHolder read;
        Json::FromJsonOverwrite(Json::ToJson(FloatHolder{value}), read);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(read.value), bits) << Json::ToJson(FloatHolder{value});
    }
}

// Not described to Boost, so it is written and read as a number: Two is 2.
enum class Plain : std::uint8_t { Zero, One, Two };

struct Shapes {
    Vector4 corner;
    Quaternion turn = Quaternion::identity;
    Color tint;
    std::uint8_t small = 0;
    std::uint64_t huge = 0;
    Plain plain = Plain::Zero;
    Mode mode = Mode::Off;
    ZELTO_REFLECT(Shapes, (), (corner, turn, tint, small, huge, plain, mode))
};

TEST(Json, EveryKindHasTheFormOfTheSceneFilesBothWays) {
    Shapes shapes;
    shapes.corner = {1.0f, 2.0f, 3.0f, 4.0f};
    // The rotation is written as three angles in degrees, not as its four components.
    shapes.turn = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    shapes.tint = {1.0f, 0.5f, 0.0f, 0.25f};
    shapes.small = 255;
    shapes.huge = 18446744073709551615u;
    shapes.plain = Plain::Two;
    // Not one of the described values: written as its number, which reading refuses as it refuses
    // any number that names no value.
    shapes.mode = static_cast<Mode>(7);

    const std::string text = Json::ToJson(shapes);
    EXPECT_EQ(text, R"({"corner":[1.0,2.0,3.0,4.0],"turn":[0.0,90.0,0.0],"tint":[1.0,0.5,0.0,0.25],)"
                    R"("small":255,"huge":18446744073709551615,"plain":2,"mode":7})");

    Shapes read;
    EXPECT_THROW(Json::FromJsonOverwrite(text, read), JsonError) << "7 is no value of Mode";
    // The same record is used after the failed read. Whole numbers are given for the float
    // components, and mode now comes by name.
    Json::FromJsonOverwrite(R"({"corner":[1,2,3,4],"turn":[0,90,0],"tint":[1,0.5,0],"small":255,)"
                            R"("huge":18446744073709551615,"plain":2,"mode":"Fast"})",
                            read);
    EXPECT_EQ(read.corner, shapes.corner);
    // Compared by angle with a tolerance, since going through angles and back may round the
    // components.
    EXPECT_NEAR(Quaternion::Angle(read.turn, shapes.turn), 0.0f, 1e-3f);
    // The alpha is 1 although the original had 0.25: the text leaves the fourth number out.
    EXPECT_EQ(read.tint, Color(1.0f, 0.5f, 0.0f, 1.0f)) << "three numbers are an opaque colour";
    EXPECT_EQ(read.small, 255);
    EXPECT_EQ(read.huge, shapes.huge);
    EXPECT_EQ(read.plain, Plain::Two);
    EXPECT_EQ(read.mode, Mode::Fast);
}

}  // namespace
}  // namespace Engine
