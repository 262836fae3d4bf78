/*
 * Tests animation clips from file to sampled value. Two tests load fixture clips and compare
 * Evaluate and ClipTime with tables of expected results. The other two build JSON text from small
 * helpers and pass it to ExpectLoad, which writes it as a temporary asset, loads it, and checks
 * that it either loads without an error or fails with a single error naming the faulty entry.
 */
#include "engine/anim/animation_clip.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "tests/engine/scene/temp_assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Property = AnimationClip::Property;

TEST(AnimationClipTest, SamplesEachKindOfKeyAndHoldsTheEnds) {
    Resources::SetRoot(ZELTO_FIXTURES_DIR "/engine_anim");
    const Ref<AnimationClip> clip = Resources::Load<AnimationClip>("clips/sampling");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->length(), 3.0f);
    EXPECT_FALSE(clip->loop());
    // Fatal on failure, because the lines below index both curves.
    ASSERT_EQ(clip->curves().size(), 2U);
    const AnimationClip::Curve& alpha = clip->curves()[0];
    EXPECT_EQ(alpha.property, Property::Alpha);
    EXPECT_EQ(alpha.path, "");
    const AnimationClip::Curve& hand = clip->curves()[1];
    EXPECT_EQ(hand.property, Property::LocalPosition);
    EXPECT_EQ(hand.path, "Arm/Hand");

    struct Case {
        const AnimationClip::Curve* curve;
        float time;
        Vector4 value;
    };
    // The smooth row at a quarter eases t = 0.25 to 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625, so the
    // value moves from 3 towards 1 as 3 - 2 * 0.15625 = 2.6875. Half way the easing gives 0.5, as
    // a linear key would, so only the quarter point tells the two apart. For hand, 0.999 and 1.0
    // lie on either side of the jump: the first is still on the line towards (2, -4, 8).
    const Case cases[] = {
        {&alpha, 0.0f, {0, 0, 0, 0}},          // before the first key: its value
        {&alpha, 0.75f, {0, 0, 0, 0}},         // a step key holds until the next
        {&alpha, 1.0f, {1, 0, 0, 0}},          // on a key
        {&alpha, 1.25f, {2, 0, 0, 0}},         // linear, half way from 1 to 3
        {&alpha, 1.625f, {2.6875f, 0, 0, 0}},  // smooth, a quarter of the way: eased to 0.15625
        {&alpha, 1.75f, {2, 0, 0, 0}},         // smooth, half way
        {&alpha, 2.5f, {1, 0, 0, 0}},          // after the last key: its value
        {&hand, 0.5f, {1, -2, 4, 0}},          // every component moves
        {&hand, 0.999f, {1.998f, -3.996f, 7.992f, 0}},
        {&hand, 1.0f, {10, 10, 10, 0}},  // two keys at one time: the later one, a jump
        {&hand, 1.5f, {10, 10, 10, 0}},
        {&hand, 2.0f, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve->path + " at " + std::to_string(c.time));
        const Vector4 value = c.curve->Evaluate(c.time);
        // An alpha curve fills only the first component, so the other three must read 0 for it.
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(value[i], c.value[i], 1e-4f) << "component " << i;
        }
    }
}

TEST(AnimationClipTest, WrapsALoopingClipAndClampsAnother) {
    Resources::SetRoot(ZELTO_FIXTURES_DIR "/engine_anim");
    const Ref<AnimationClip> looping = Resources::Load<AnimationClip>("clips/spin");
    const Ref<AnimationClip> clamped = Resources::Load<AnimationClip>("clips/sampling");
    ASSERT_TRUE(looping && clamped);
    EXPECT_TRUE(looping->loop());
    EXPECT_EQ(looping->length(), 2.0f);  // its last key's time
    struct Case {
        const AnimationClip* clip;
        float seconds;
        float time;
    };
    // Looping takes the remainder by the length: 5.5 - 2 * 2 = 1.5, and a time equal to the length
    // gives 0, not 2. Clamping keeps the time within 0 and 3, so 7 gives 3 and -1 gives 0.
    const Case cases[] = {
        {looping.Get(), 0.5f, 0.5f},  {looping.Get(), 2.0f, 0.0f}, {looping.Get(), 5.5f, 1.5f},
        {clamped.Get(), 1.5f, 1.5f},  {clamped.Get(), 3.0f, 3.0f}, {clamped.Get(), 7.0f, 3.0f},
        {clamped.Get(), -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + (c.clip->loop() ? " looping" : " clamped"));
        EXPECT_FLOAT_EQ(c.clip->ClipTime(c.seconds), c.time);
    }
}

/// Loads the clip `text` as "clips/written"; an empty `message` expects it to load, another an error
/// holding it.
void ExpectLoad(const std::string& text, const std::string& message) {
    // Not the one an earlier call loaded.
    Resources::ResetForTests();
    const Testing::TempAssets assets;
    assets.Write("clips/written", text);
    // Started before the load so that it holds what the load logs; the file must be written by
    // then too.
    const LogCapture log;
    const Ref<AnimationClip> clip = Resources::Load<AnimationClip>("clips/written");
    if (message.empty()) {
        EXPECT_TRUE(clip);
        EXPECT_THAT(log.Messages(LogLevel::Error), IsEmpty());
        return;
    }
    EXPECT_FALSE(clip);
    // A refused file reports one fault and no follow-on errors; the next line also needs this
    // message to exist.
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1U);
    // The match runs from the file's path into the start of the message, so a row may give only
    // the position, such as curves[0].path, and leave the wording open.
    EXPECT_THAT(log.Messages(LogLevel::Error)[0], HasSubstr("assets/clips/written.json: " + message));
}

/// `count` keys of one alpha curve, a second apart.
std::string Keys(int count) {
    // Times run from 0 to count - 1. Keys(3) ends at 2 s, past a length of 1.5, while Keys(1025)
    // ends at 1024 s, within the 3600 s allowed, so only its count is at fault.
    std::string keys;
    for (int i = 0; i < count; ++i) {
        keys += (i == 0 ? "" : ", ") + std::string(R"({ "time": )") + std::to_string(i) + R"(, "value": 1 })";
    }
    return keys;
}

/// `count` alpha curves of distinct children.
std::string Curves(int count) {
    // Numbering starts at C0 on each call, so joining two Curves(1) gives two curves for the same
    // path and property. The key at 1 s gives a clip without a length member a valid length.
    std::string curves;
    for (int i = 0; i < count; ++i) {
        curves += (i == 0 ? "" : ", ") + std::string(R"({ "path": "C)") + std::to_string(i) +
                  R"(", "property": "alpha", "keys": [ { "time": 1, "value": 0 } ] })";
    }
    return curves;
}

TEST(AnimationClipTest, RefusesABrokenFileNamingTheEntry) {
    // Wraps the members of a single curve, so faults in them are reported under curves[0].
    const auto curve = [](const std::string& body) { return R"({ "curves": [ { )" + body + " } ] }"; };
    const auto alphaKeys = [&curve](const std::string& keys) {
        return curve(R"("property": "alpha", "keys": [ )" + keys + " ]");
    };
    struct Case {
        std::string text;
        std::string message;
    };
    // Where a row breaks two rules, the message shows which check comes first: the property "size"
    // with an empty key list is refused for its property, and a lone key at -1 s for its time, not
    // for leaving the clip without a length. A doubled, leading or trailing slash in a path makes
    // an empty name. The time 1e39 is above the largest float, about 3.4e38, so it is refused as a
    // number before the 0 to 3600 check.
    const Case cases[] = {
        {"{}", R"(missing member "curves")"},
        {R"({ "curves": {} })", "curves: expected an array, got an object"},
        {R"({ "curves": [] })", "curves: a clip needs at least one curve"},
        {R"({ "curves": [ )" + Curves(2) + R"( ], "speed": 2 })", "speed: unknown field"},
        {R"({ "length": 0, "curves": [ )" + Curves(1) + " ] }",
         "length: a clip's length must lie within 0.001 and 3600 seconds, got 0"},
        {R"({ "loop": 1, "curves": [ )" + Curves(1) + " ] }", "loop: expected a bool"},
        {alphaKeys(R"({ "time": 0, "value": 1 })"),
         "a clip whose keys all lie before 0.001 s needs a length of its own"},
        {R"({ "length": 1.5, "curves": [ { "property": "alpha", "keys": [ )" + Keys(3) + " ] } ] }",
         "curves[0].keys[2].time: a key after the clip's length (1.5 s)"},
        {curve(R"("property": "size", "keys": [])"),
         "curves[0].property: no property \"size\"; a curve animates "
         "one of localPosition, localRotation, localScale, color, alpha"},
        {curve(R"("keys": [])"), R"(curves[0]: missing member "property")"},
        {curve(R"("property": "alpha")"), R"(curves[0]: missing member "keys")"},
        {alphaKeys(""), "curves[0].keys: a curve needs at least one key"},
        {curve(R"("path": "Door//Panel", "property": "alpha", "keys": [ { "time": 1, "value": 0 } ])"),
         R"(curves[0].path: "Door//Panel" has an empty name)"},
        {curve(R"("path": "/Door", "property": "alpha", "keys": [ { "time": 1, "value": 0 } ])"),
         R"(curves[0].path: "/Door" has an empty name)"},
        {curve(R"("path": "Door/", "property": "alpha", "keys": [ { "time": 1, "value": 0 } ])"),
         R"(curves[0].path: "Door/" has an empty name)"},
        {curve(R"("path": 3, "property": "alpha", "keys": [ { "time": 1, "value": 0 } ])"), "curves[0].path"},
        {R"({ "curves": [ )" + Curves(1) + ", " + Curves(1) + " ] }",
         R"(curves[1]: a second curve for alpha of "C0")"},
        {R"({ "curves": [ { "property": "alpha", "keys": [ { "time": 1, "value": 0 } ] },
                          { "property": "alpha", "keys": [ { "time": 1, "value": 0 } ] } ] })",
         "curves[1]: a second curve for alpha of the animated object"},
        {alphaKeys(R"({ "time": 1, "value": 0 }, { "time": 0.5, "value": 0 })"),
         "curves[0].keys[1].time: keys go in time order: a key at 0.5 s comes after one at 1 s"},
        {alphaKeys(R"({ "time": -1, "value": 0 })"),
         "curves[0].keys[0].time: a key's time must lie within 0 and 3600 seconds, got -1"},
        {alphaKeys(R"({ "time": 1e39, "value": 0 })"), "curves[0].keys[0].time: 1e+39 is out of range"},
        {alphaKeys(R"({ "time": "soon", "value": 0 })"), "curves[0].keys[0].time: expected a number"},
        {alphaKeys(R"({ "value": 0 })"), R"(curves[0].keys[0]: missing member "time")"},
        {alphaKeys(R"({ "time": 1 })"), R"(curves[0].keys[0]: missing member "value")"},
        {alphaKeys(R"({ "time": 1, "value": [1] })"), "curves[0].keys[0].value: expected a number"},
        {alphaKeys(R"({ "time": 1, "value": 1, "ease": "In" })"), "curves[0].keys[0].ease: unknown field"},
        {alphaKeys(R"({ "time": 1, "value": 1, "interpolation": "Cubic" })"),
         "curves[0].keys[0].interpolation"},
        {alphaKeys(R"(3)"), "curves[0].keys[0]: expected an object"},
        {curve(R"("property": "localPosition", "keys": [ { "time": 1, "value": [1, 2] } ])"),
         "curves[0].keys[0].value: a localPosition value is 3 numbers, got an array"},
        {curve(R"("property": "color", "keys": [ { "time": 1, "value": [1, 2, 3] } ])"),
         "curves[0].keys[0].value: a color value is 4 numbers, got an array"},
        {curve(R"("property": "localScale", "keys": [ { "time": 1, "value": 1 } ])"),
         "curves[0].keys[0].value: a localScale value is 3 numbers, got 1"},
        {curve(R"("property": "localRotation", "keys": [ { "time": 1, "value": [0, "x", 0] } ])"),
         "curves[0].keys[0].value[1]: expected a number"},
        {"[]", "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 200));
        ExpectLoad(c.text, c.message);
    }
}

// Sets files at a limit, which must load, beside files just past it, which must be refused.
TEST(AnimationClipTest, TakesEachLimitItselfAndRefusesTheNextValue) {
    // head holds the members that go before "curves". It is either empty or ends in a comma;
    // otherwise the text is not valid JSON and the load fails for another reason than the limit.
    const auto clip = [](const std::string& head, const std::string& curves) {
        return "{ " + head + R"("curves": [ )" + curves + " ] }";
    };
    const auto alpha = [&clip](const std::string& head, const std::string& keys) {
        return clip(head, R"({ "property": "alpha", "keys": [ )" + keys + " ] }");
    };
    const auto scale = [&clip](const std::string& value) {
        return clip("", R"({ "property": "localScale", "keys": [ { "time": 1, "value": )" + value + " } ] }");
    };
    struct Case {
        // Shared by the rows of one limit and used only in the trace.
        const char* limit;
        std::string text;
        // Empty for a file that loads.
        std::string message;
    };
    // A value just past a limit must still differ from it as a float. Near 100000 floats are
    // 0.0078125 apart, so 100000.01 becomes 100000.0078125, the next one up; near 3600 they are
    // about 0.00024 apart, so 3600.001 stays above the limit. 1e-45 rounds to the smallest
    // positive float, not to zero. Without a length member the last key's time is the length, so a
    // last key at 0.001 s passes and one at 0.0009 s does not.
    const Case cases[] = {
        {"most curves", clip("", Curves(64)), ""},
        {"most curves", clip("", Curves(65)), "curves: a clip holds at most 64 curves, this one has 65"},
        {"most keys", alpha("", Keys(1024)), ""},
        {"most keys", alpha("", Keys(1025)),
         "curves[0].keys: a curve holds at most 1024 keys, this one has 1025"},
        {"shortest length", alpha(R"("length": 0.001, "loop": true, )", R"({ "time": 0, "value": 1 })"), ""},
        {"shortest length", alpha(R"("length": 0.0009, "loop": true, )", R"({ "time": 0, "value": 1 })"),
         "length: a clip's length must lie within 0.001 and 3600 seconds, got 0.0009"},
        {"shortest length", alpha(R"("length": 1e-45, "loop": true, )", R"({ "time": 0, "value": 1 })"),
         "length: a clip's length must lie within 0.001 and 3600 seconds, got 1e-45"},
        {"shortest length", alpha("", R"({ "time": 0, "value": 1 }, { "time": 0.001, "value": 0 })"), ""},
        {"shortest length", alpha("", R"({ "time": 0, "value": 1 }, { "time": 0.0009, "value": 0 })"),
         "a clip whose keys all lie before 0.001 s needs a length of its own"},
        {"longest length", alpha(R"("length": 3600, )", R"({ "time": 3600, "value": 1 })"), ""},
        {"longest length", alpha(R"("length": 3600.001, )", R"({ "time": 1, "value": 1 })"),
         "length: a clip's length must lie within 0.001 and 3600 seconds, got 3600.001"},
        {"latest key", alpha("", R"({ "time": 0, "value": 1 }, { "time": 3600, "value": 0 })"), ""},
        {"latest key", alpha("", R"({ "time": 0, "value": 1 }, { "time": 3600.001, "value": 0 })"),
         "curves[0].keys[1].time: a key's time must lie within 0 and 3600 seconds, got 3600.001"},
        {"largest value", scale("[100000, -100000, 0]"), ""},
        {"largest value", scale("[0, 100000.01, 0]"),
         "curves[0].keys[0].value[1]: 100000.01 is out of range (-100000 to 100000)"},
        {"largest value", scale("[0, 0, -100000.01]"),
         "curves[0].keys[0].value[2]: -100000.01 is out of range (-100000 to 100000)"},
        {"largest value", scale("[-3e38, 0, 0]"), "curves[0].keys[0].value[0]: -3e+38 is out of range"},
        {"largest value", alpha("", R"({ "time": 1, "value": 100000 })"), ""},
        {"largest value", alpha("", R"({ "time": 1, "value": 3e38 })"),
         "curves[0].keys[0].value: 3e+38 is out of range (-100000 to 100000)"},
    };
    for (const Case& c : cases) {
        // Cut short because a failure would otherwise print the whole text, up to 1025 keys of it.
        SCOPED_TRACE(std::string(c.limit) + ": " + c.text.substr(0, 120));
        ExpectLoad(c.text, c.message);
    }
}

}  // namespace
}  // namespace Engine
