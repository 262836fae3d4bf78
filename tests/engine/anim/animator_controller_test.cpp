/*
 * Checks how controller files become AnimatorController resources and which files are refused.
 * Good files come from the fixture folder and are compared field by field; broken ones are put
 * together from JSON fragments, written as temporary assets and loaded while the log is captured.
 * A refused file has to give a null reference and a single error that names the entry at fault.
 * Loaded resources are kept by name, so a test that loads good files under one name again and
 * again has to reset Resources in between.
 */
#include "engine/anim/animator_controller.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/name_hash.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/scene/temp_assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ParameterType = AnimatorController::ParameterType;
using ConditionMode = AnimatorController::ConditionMode;

TEST(AnimatorControllerTest, ReadsLayersStatesParametersAndTransitions) {
    // The root is global state, so the test sets it and does not rely on whichever test ran
    // before.
    Resources::SetRoot(ZELTO_FIXTURES_DIR "/engine_anim");
    const Ref<AnimatorController> controller = Resources::Load<AnimatorController>("animators/postman");
    ASSERT_TRUE(controller);

    // Parameters keep the order of the file, and conditions refer to them by that index. They are
    // looked up by the hash of the name, and a miss gives -1.
    const auto& parameters = controller->parameters();
    ASSERT_EQ(parameters.size(), 4U);
    EXPECT_EQ(parameters[0].name, "Blend");
    EXPECT_EQ(parameters[0].hash, NameHash("Blend"));
    EXPECT_EQ(parameters[0].type, ParameterType::Float);
    // 0.25, like the other fractions here, has an exact binary form, so comparing floats with
    // EXPECT_EQ does not depend on rounding.
    EXPECT_EQ(parameters[0].defaultFloat, 0.25f);
    EXPECT_EQ(parameters[1].type, ParameterType::Int);
    EXPECT_EQ(parameters[1].defaultInt, 0);
    EXPECT_TRUE(parameters[2].defaultBool);
    EXPECT_EQ(parameters[3].type, ParameterType::Trigger);
    EXPECT_EQ(controller->FindParameter(NameHash("Go")), 3);
    EXPECT_EQ(controller->FindParameter(NameHash("Missing")), -1);

    const auto& layers = controller->layers();
    ASSERT_EQ(layers.size(), 2U);
    EXPECT_EQ(layers[0].name, "Base Layer");
    EXPECT_FALSE(layers[0].ikPass);
    EXPECT_TRUE(layers[1].ikPass);
    EXPECT_EQ(layers[1].entry, 0);
    const AnimatorController::State& fast = layers[0].states[1];
    EXPECT_EQ(fast.name, "Fast");
    EXPECT_EQ(fast.length, 0.5f);
    EXPECT_EQ(fast.speed, 2.0f);
    EXPECT_TRUE(fast.loop);
    // Defaults: length 1, speed 1, no loop.
    const AnimatorController::State& idle = layers[1].states[0];
    EXPECT_EQ(idle.length, 1.0f);
    EXPECT_EQ(idle.speed, 1.0f);
    EXPECT_FALSE(idle.loop);
    // A state is looked up only in the layer asked for: Throw is state 2 of layer 1 and unknown to
    // layer 0.
    EXPECT_EQ(controller->FindState(1, NameHash("Throw")), 2);
    EXPECT_EQ(controller->FindState(0, NameHash("Throw")), -1);

    // A file lists transitions per layer and names both ends; once loaded, each one sits with the
    // state it leaves, and `to` is an index into the states of the same layer. This one goes from
    // Throw back to state 0 after one full play.
    const AnimatorController::Transition& back = layers[1].states[2].transitions.at(0);
    EXPECT_EQ(back.to, 0);
    EXPECT_TRUE(back.hasExitTime);
    EXPECT_EQ(back.exitTime, 1.0f);
    EXPECT_TRUE(back.conditions.empty());
    ASSERT_EQ(layers[1].states[0].transitions.size(), 2U);
    const AnimatorController::Transition& grab = layers[1].states[0].transitions[1];
    EXPECT_FALSE(grab.hasExitTime);
    ASSERT_EQ(grab.conditions.size(), 2U);
    EXPECT_EQ(grab.conditions[0].parameter, 1);
    EXPECT_EQ(grab.conditions[0].mode, ConditionMode::Equals);
    EXPECT_EQ(grab.conditions[0].threshold, 3.0f);
}

TEST(AnimatorControllerTest, RefusesABrokenFileNamingTheEntry) {
    const std::string state = R"({ "name": "Idle" })";
    // Wraps the one state in a complete controller. `extra` comes right after the states array,
    // inside the layer, so it is empty or begins with a comma.
    const auto layer = [&state](const std::string& extra) {
        return R"({ "layers": [ { "name": "Base", "states": [ )" + state + R"( ] )" + extra + " } ] }";
    };
    struct Case {
        std::string text;
        std::string message;
    };
    // Texts that need parameters open the object themselves, and substr(1) then drops the opening
    // brace of the layer text, so the two halves join into one object. The last text has two
    // faults, an empty layer list and an unknown field; only the unknown field is reported, so
    // that check comes first.
    const Case cases[] = {
        {R"({ "layers": [] })", "layers: a controller needs at least one layer"},
        {R"({ "parameters": [] })", R"(missing member "layers")"},
        {R"({ "layers": [ { "name": "Base", "states": [] } ] })",
         "layers[0].states: a layer needs at least one state"},
        {R"({ "layers": [ { "name": "Base", "states": [ { "name": "A" }, { "name": "A" } ] } ] })",
         R"(layers[0].states[1].name: a second state named "A")"},
        {layer(R"(, "entry": "Run")"), R"(layers[0].entry: no state "Run" in layer "Base")"},
        {R"({ "layers": [ { "name": "Base", "states": [ { "name": "A", "length": 0 } ] } ] })",
         "layers[0].states[0].length: a state's length must lie within 0.001 and 3600 seconds, got 0"},
        {layer(R"(, "transitions": [ { "from": "Idle", "to": "Run", "exitTime": 1 } ])"),
         R"(layers[0].transitions[0].to: no state "Run")"},
        {layer(R"(, "transitions": [ { "from": "Idle", "to": "Idle" } ])"),
         "layers[0].transitions[0]: a transition needs an exit time or a condition"},
        {layer(
             R"(, "transitions": [ { "from": "Idle", "to": "Idle", "conditions": [ { "parameter": "Go" } ] } ])"),
         R"(layers[0].transitions[0].conditions[0].parameter: no parameter "Go")"},
        {R"({ "parameters": [ { "name": "On", "type": "Bool" } ], )" +
             layer(
                 R"(, "transitions": [ { "from": "Idle", "to": "Idle", "conditions": [ { "parameter": "On", "mode": "Greater" } ] } ])")
                 .substr(1),
         R"(conditions[0].mode: this mode cannot test the Bool parameter "On")"},
        {R"({ "parameters": [ { "name": "Go", "type": "Trigger", "default": true } ], )" +
             layer("").substr(1),
         "parameters[0].default: a trigger has no default: it starts clear"},
        {R"({ "parameters": [ { "name": "Go", "type": "Trigger" }, { "name": "Go", "type": "Bool" } ], )" +
             layer("").substr(1),
         R"(parameters[1].name: a second parameter named "Go")"},
        {R"({ "parameters": [ { "name": "Go", "type": "Signal" } ], )" + layer("").substr(1),
         "parameters[0].type"},
        {R"({ "layers": [], "speed": 1 })", "speed: unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Testing::TempAssets assets;
        // All cases share one name without a reset: a failed load leaves no resource behind, so
        // the next case reads its own file.
        assets.Write("animators/broken", c.text);
        const LogCapture log;
        EXPECT_FALSE(Resources::Load<AnimatorController>("animators/broken"));
        // ASSERT and not EXPECT, because the next lines index the first message.
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1U);
        EXPECT_THAT(log.Messages(LogLevel::Error)[0], HasSubstr("assets/animators/broken.json: "));
        EXPECT_THAT(log.Messages(LogLevel::Error)[0], HasSubstr(c.message));
    }
}

TEST(AnimatorControllerTest, TakesAStatesLengthAndLoopFromItsClipAndReadsFadeDurations) {
    Resources::SetRoot(ZELTO_FIXTURES_DIR "/engine_anim");
    const Ref<AnimatorController> controller = Resources::Load<AnimatorController>("animators/fader");
    ASSERT_TRUE(controller);
    const AnimatorController::Layer& layer = controller->layers()[0];
    const AnimatorController::State& left = layer.states[0];
    // A state with a clip may not give a length or loop of its own, so the values below can only
    // come from the clip.
    ASSERT_TRUE(left.clip);
    EXPECT_EQ(left.clip->resourceName(), "clips/left");
    EXPECT_EQ(left.length, 1.0f);
    EXPECT_TRUE(left.loop);
    const AnimatorController::State& right = layer.states[1];
    EXPECT_EQ(right.clip, Resources::Load<AnimationClip>("clips/right"));  // loaded once, shared
    EXPECT_FALSE(right.loop);
    EXPECT_FALSE(layer.states[2].clip);
    // The expected values of the cross-fade test in animator_clip_test.cpp are worked out from
    // these durations, so a change to the fixture affects both.
    EXPECT_EQ(left.transitions.at(0).duration, 0.5f);
    EXPECT_EQ(layer.states[2].transitions.at(0).duration, 0.25f);
    // Without a duration a transition changes the state and what it animates at once.
    const Ref<AnimatorController> postman = Resources::Load<AnimatorController>("animators/postman");
    EXPECT_EQ(postman->layers()[1].states[2].transitions.at(0).duration, 0.0f);
}

TEST(AnimatorControllerTest, RefusesAClipStateThatSaysHowLongItIsAndABadFade) {
    const std::string clip =
        R"({ "curves": [ { "property": "alpha", "keys": [ { "time": 2, "value": 1 } ] } ] })";
    struct Case {
        std::string state;
        std::string transition;
        std::string message;
    };
    // A length of 2 is refused although it equals the time of the clip's last key: the field
    // itself is not allowed beside a clip. The row with "animators/broken" makes the controller
    // name itself as its clip. Its kind is already known while it loads, so the load ends with a
    // message about the kind and does not go round in circles.
    const Case cases[] = {
        {R"("clip": "clips/fade", "length": 2)", "",
         "states[1].length: a state with a clip takes its length from the clip"},
        {R"("clip": "clips/fade", "loop": false)", "",
         "states[1].loop: a state with a clip takes its loop from the clip"},
        {R"("clip": "clips/none")", "", R"(states[1].clip: no resource "clips/none")"},
        {R"("clip": "animators/broken")", "",
         R"(states[1].clip: resource "animators/broken" is an animator controller, not an animation clip)"},
        {R"("clip": "clips/broken")", "",
         "assets/clips/broken.json: curves: a clip needs at least one curve"},
        {R"("clip": "clips/fade")", R"(, "duration": -0.5)",
         "transitions[0].duration: a transition's duration must be a number of seconds of 0 or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state + c.transition);
        const Testing::TempAssets assets;
        assets.Write("clips/fade", clip);
        // This clip is at fault itself. The expected error names the clip's file, and the count of
        // one shows that the controller adds no second message.
        assets.Write("clips/broken", R"({ "curves": [] })");
        // Each row has the exit time, since a transition with neither an exit time nor a condition
        // is refused for that alone. `transition` follows it and so begins with a comma.
        assets.Write("animators/broken",
                     R"({ "layers": [ { "name": "Base", "states": [ { "name": "Idle" }, { "name": "Play", )" +
                         c.state + R"( } ], "transitions": [ { "from": "Idle", "to": "Play", "exitTime": 1)" +
                         c.transition + " } ] } ] }");
        const LogCapture log;
        EXPECT_FALSE(Resources::Load<AnimatorController>("animators/broken"));
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1U);
        EXPECT_THAT(log.Messages(LogLevel::Error)[0], HasSubstr(c.message));
    }
}

/// Loads the controller of `layer` (a layer's members after its name) as "animators/written"; an
/// empty `message` expects it to load, another an error holding it.
void ExpectLayerLoads(const std::string& layer, const std::string& message) {
    // Not the one an earlier call loaded.
    Resources::ResetForTests();
    const Testing::TempAssets assets;
    // The trigger is declared for each layer, so transitions can test "Go" without further text; a
    // parameter that nothing uses does not stop a load.
    assets.Write("animators/written", R"({ "parameters": [ { "name": "Go", "type": "Trigger" } ],
                                           "layers": [ { "name": "Base", )" +
                                          layer + " } ] }");
    const LogCapture log;
    const Ref<AnimatorController> controller = Resources::Load<AnimatorController>("animators/written");
    if (message.empty()) {
        EXPECT_TRUE(controller);
        EXPECT_THAT(log.Messages(LogLevel::Error), IsEmpty());
        return;
    }
    EXPECT_FALSE(controller);
    // ASSERT leaves only this function, which must return void for that; the caller's loop goes on
    // to its next case.
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1U);
    EXPECT_THAT(log.Messages(LogLevel::Error)[0], HasSubstr("assets/animators/written.json: " + message));
}

TEST(AnimatorControllerTest, TakesAStatesLengthAndSpeedAtTheirLimitsAndRefusesTheNextValue) {
    struct Case {
        std::string state;
        // Empty for a file that loads.
        std::string message;
    };
    // Values on both sides of each limit: 0.001 and 3600 load, as do speeds 0 and 100, so the
    // ranges include their ends. The values just outside stay distinct as floats; near 3600,
    // neighbouring floats lie about 0.00024 apart. 1e-45 becomes the smallest positive float, so
    // that row checks a length that is too short without being zero.
    const Case cases[] = {
        {R"("length": 0.001)", ""},
        {R"("length": 0.0009)",
         "layers[0].states[0].length: a state's length must lie within 0.001 and 3600 seconds, got 0.0009"},
        {R"("length": 1e-45, "loop": true)",
         "layers[0].states[0].length: a state's length must lie within 0.001 and 3600 seconds, got 1e-45"},
        {R"("length": 3600)", ""},
        {R"("length": 3600.001)",
         "layers[0].states[0].length: a state's length must lie within 0.001 and 3600 seconds, got 3600.001"},
        {R"("speed": 0)", ""},
        {R"("speed": -0.5)",
         "layers[0].states[0].speed: a state's speed must lie within 0 and 100, got -0.5"},
        {R"("speed": 100)", ""},
        {R"("speed": 100.001)",
         "layers[0].states[0].speed: a state's speed must lie within 0 and 100, got 100.001"},
        {R"("speed": 1e38)",
         "layers[0].states[0].speed: a state's speed must lie within 0 and 100, got 1e+38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ExpectLayerLoads(R"("states": [ { "name": "Idle", )" + c.state + " } ]", c.message);
    }
}

TEST(AnimatorControllerTest, RefusesStatesThatPassOnToOneAnotherInEveryUpdate) {
    // A transition by its from, to and the rest of its members.
    const auto go = [](const char* from, const char* to, const std::string& rest) {
        return R"({ "from": ")" + std::string(from) + R"(", "to": ")" + to + R"(", )" + rest + " }";
    };
    // An exit time of 0 without a condition fires as soon as the state is entered. With the
    // condition added, the transition waits for "Go", and since firing uses the trigger up, the
    // layer comes to rest again.
    const std::string atOnce = R"("exitTime": 0)";
    const std::string onTrigger = R"("exitTime": 0, "conditions": [ { "parameter": "Go", "mode": "If" } ])";
    struct Case {
        const char* what;
        int states;
        std::vector<std::string> transitions;
        // Empty for a file that loads.
        std::string message;
    };
    // Only the first transition of a state that fires at once counts, as it keeps later ones from
    // being reached; following these must not lead back to a state. The index in a message is the
    // place in the file's list: with S1 to S0 listed first, the swap is reported from S0 as
    // transitions[1]. The cycle of six names four states and counts the other 6 - 4 = 2; S0 only
    // leads in and is left out.
    const Case cases[] = {
        {"a state that starts over at once",
         1,
         {go("S0", "S0", atOnce)},
         R"(layers[0].transitions[0]: state "S0" moves to itself at exit time 0 without a condition, so it )"
         "would start over in every update"},
        {"two states that swap at once",
         2,
         {go("S1", "S0", atOnce), go("S0", "S1", atOnce)},
         R"(layers[0].transitions[1]: transitions at exit time 0 without a condition lead from "S0" to "S1" )"
         R"(and back to "S0", so the layer would change state in every update)"},
        {"a cycle of six behind a state that leads into it",
         7,
         {go("S0", "S1", atOnce), go("S1", "S2", atOnce), go("S2", "S3", atOnce), go("S3", "S4", atOnce),
          go("S4", "S5", atOnce), go("S5", "S6", atOnce), go("S6", "S1", atOnce)},
         R"(layers[0].transitions[1]: transitions at exit time 0 without a condition lead from "S1" to "S2" to )"
         R"("S3" to "S4", through 2 more states and back to "S1")"},
        {"a condition before the one that fires at once does not break the cycle",
         2,
         {go("S0", "S1", onTrigger), go("S0", "S0", atOnce)},
         R"(layers[0].transitions[1]: state "S0" moves to itself at exit time 0 without a condition)"},
        {"a trigger ends each pass",
         2,
         {go("S0", "S0", onTrigger), go("S0", "S1", atOnce), go("S1", "S0", onTrigger)},
         ""},
        {"a later exit time plays the state first",
         2,
         {go("S0", "S1", atOnce), go("S1", "S0", R"("exitTime": 0.5)")},
         ""},
        {"two states that swap at an exit time reached in the first microsecond",
         2,
         {go("S0", "S1", R"("exitTime": 1e-30)"), go("S1", "S0", R"("exitTime": 0.0009)")},
         R"(layers[0].transitions[0]: transitions at an exit time reached within a state's first millisecond )"
         R"(without a condition lead from "S0" to "S1" and back to "S0", so the layer would change state in )"
         "every update"},
        {"an exit time a millisecond in plays the state first",
         2,
         {go("S0", "S1", atOnce), go("S1", "S0", R"("exitTime": 0.001)")},
         ""},
        {"a chain that ends", 3, {go("S0", "S1", atOnce), go("S1", "S2", atOnce)}, ""},
        {"a transition listed after one that fires at once never fires",
         2,
         {go("S0", "S1", atOnce), go("S0", "S0", atOnce)},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string states;
        // The states give neither length nor speed and so last 1 s at speed 1. An exit time of
        // 0.0009 is then 0.9 ms and counts as at once, while 0.001 is a full millisecond and lets
        // the state play first.
        for (int i = 0; i < c.states; ++i) {
            states += (i == 0 ? "" : ", ") + std::string(R"({ "name": "S)") + std::to_string(i) + R"(" })";
        }
        // Joined in the order given, because the index in the message and the question of which
        // transition fires first both depend on it.
        std::string transitions;
        for (const std::string& transition : c.transitions) {
            transitions += (transitions.empty() ? "" : ", ") + transition;
        }
        ExpectLayerLoads(R"("states": [ )" + states + R"( ], "transitions": [ )" + transitions + " ]",
                         c.message);
    }
}

/// A clip, a controller and a controller whose state plays that controller as its clip.
void WriteAClipAndControllers(const Testing::TempAssets& assets) {
    assets.Write("clips/fade",
                 R"({ "curves": [ { "property": "alpha", "keys": [ { "time": 2, "value": 1 } ] } ] })");
    assets.Write("animators/plain",
                 R"({ "layers": [ { "name": "Base", "states": [ { "name": "Idle" } ] } ] })");
    // The clip field is only a resource name, so the wrong kind behind it comes to light when the
    // controller is loaded.
    assets.Write(
        "animators/playing",
        R"({ "layers": [ { "name": "Base", "states": [ { "name": "Idle", "clip": "animators/plain" } ] } ] })");
}

TEST(AnimatorControllerTest, NamesTheKindsInWordsWhenAClipAndAControllerAreSwapped) {
    const Testing::TempAssets assets;
    WriteAClipAndControllers(assets);
    // Loading both first makes their kinds known. The references returned are dropped at once, so
    // the messages below rely on Resources remembering the two.
    ASSERT_TRUE(Resources::Load<AnimationClip>("clips/fade"));
    ASSERT_TRUE(Resources::Load<AnimatorController>("animators/plain"));
    const LogCapture log;

    EXPECT_FALSE(Resources::Load<AnimatorController>("animators/playing"));
    EXPECT_FALSE(Resources::Load<AnimatorController>("clips/fade"));
    EXPECT_FALSE(Resources::Load<AnimationClip>("animators/plain"));
    // Only "animators/playing" had to be read, so only its message carries a file path and the
    // kind it was read as. The other two names are already loaded as another kind and are refused
    // by name. ElementsAre also fixes the order, which is that of the calls.
    EXPECT_THAT(
        log.Messages(LogLevel::Error),
        ElementsAre(
            "Resources: cannot load \"animators/playing\": assets/animators/playing.json: "
            "layers[0].states[0].clip: resource \"animators/plain\" is an animator controller, not an "
            "animation clip (read as an animator controller)",
            "Resources: resource \"clips/fade\" is an animation clip, not an animator controller",
            "Resources: resource \"animators/plain\" is an animator controller, not an animation clip"));
}

TEST(AnimatorControllerTest, SaysWhatAFileOfAnotherKindWasReadAsBeforeItIsLoaded) {
    // Nothing is loaded yet, so the file is read as the kind asked for and fails on what that kind
    // does not take; the message says which kind it was read as.
    struct Case {
        const char* what;
        // The kind asked for is a template argument, which a table row cannot hold as a value, so
        // each row wraps its own Load call. bool() reduces the differently typed references to
        // loaded or not.
        std::function<bool()> load;
        std::string message;
    };
    // With no kind known, reading stops at a member the requested kind does not have, such as
    // layers in a clip. In the last row the state's clip is read from animators/plain, so the path
    // and the kind in brackets are those of the inner file, while the name in front is still the
    // controller asked for.
    const Case cases[] = {
        {"a controller read as a clip",
         [] { return bool(Resources::Load<AnimationClip>("animators/plain")); },
         "Resources: cannot load \"animators/plain\": assets/animators/plain.json: layers: unknown field "
         "(read as an animation clip)"},
        {"a clip read as a controller",
         [] { return bool(Resources::Load<AnimatorController>("clips/fade")); },
         "Resources: cannot load \"clips/fade\": assets/clips/fade.json: curves: unknown field "
         "(read as an animator controller)"},
        {"a template read as a clip", [] { return bool(Resources::Load<AnimationClip>("templates/sign")); },
         "Resources: cannot load \"templates/sign\": assets/templates/sign.json: root: unknown field "
         "(read as an animation clip)"},
        {"a clip read as a template", [] { return bool(Resources::Load<Template>("clips/fade")); },
         "Resources: cannot load \"clips/fade\": assets/clips/fade.json: curves: unknown member "
         "(read as a template)"},
        {"a controller named by a controller's clip field",
         [] { return bool(Resources::Load<AnimatorController>("animators/playing")); },
         "Resources: cannot load \"animators/playing\": assets/animators/plain.json: layers: unknown field "
         "(read as an animation clip)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Testing::TempAssets assets;
        WriteAClipAndControllers(assets);
        assets.Write("templates/sign", R"({ "root": { "name": "Sign" } })");
        const LogCapture log;
        EXPECT_FALSE(c.load());
        // Compares whole messages and not parts of them, so the ending in brackets is checked too.
        EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre(c.message));
        // Forgets what the case loaded. If a kind were already known, the next case would get the
        // message of the test above, "is an animation clip, not an animator controller", in place
        // of a reading error.
        Resources::ResetForTests();
    }
}

}  // namespace
}  // namespace Engine
