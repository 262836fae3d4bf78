/*
 * Runs an Animator through frames of chosen length and compares what its clips write to
 * transforms, widgets and renderers with values worked out from the keys. A test loads a fixture
 * scene, or builds an object in code and gives it a controller, then plays states or sets
 * triggers. Time adds up over a whole test, so an expected value depends on the frames run before
 * it. The last tests push lengths, speeds and values to their limits and check how a curve that
 * finds no target is reported.
 */
#include "engine/anim/animation_module.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_module.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_module.h"
#include "tests/engine/scene/temp_assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class AnimatorClipTest : public ::testing::Test {
  protected:
    // The modules go in before a scene is loaded or a behaviour added. Names such as
    // "animators/fader" are then read from the fixture folder, unless a test writes its own
    // assets.
    AnimatorClipTest() {
        InstallModule<AnimationModule>();
        InstallModule<RenderModule>();
        InstallModule<UiModule>();
        Resources::SetRoot(ZELTO_FIXTURES_DIR "/engine_anim");
    }

    /// Loads the scene and completes the load.
    static void Load(std::string_view scene) {
        (void)SceneManager::LoadSceneAsync(scene);
        // LoadSceneAsync only starts the load; a frame has to run to complete it. A step of 0 does
        // so without moving any animation on.
        RunFrame(0.0f);
    }

    /// The object at `path` ("Gate/Barrier/Frame") of the active scene.
    static Ref<Transform> At(std::string_view path) {
        // With "Gate/Barrier/Frame", slash is 4 and the root is "Gate"; start 4 and end 12 then
        // give substr(5, 7), "Barrier", and the last part runs to the end. A path without a slash
        // returns the root itself, and a child that is not found ends the walk with a null
        // reference.
        const std::size_t slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        for (const Ref<SceneObject>& root : SceneManager::GetActiveScene()->GetRootObjects()) {
            if (root->name() != rootName) {
                continue;
            }
            Ref<Transform> at = root->transform();
            std::size_t start = slash;
            while (at && start != std::string_view::npos) {
                const std::size_t end = path.find('/', start + 1);
                at = at->Find(path.substr(start + 1, end == std::string_view::npos ? end : end - start - 1));
                start = end;
            }
            return at;
        }
        return {};
    }

    // Compares the angle between the two rotations and not Euler components, since different Euler
    // triples can describe one rotation.
    static void ExpectTurnedTo(const Ref<Transform>& transform, Vector3 euler) {
        const Quaternion expected = Quaternion::Euler(euler);
        EXPECT_NEAR(Quaternion::Angle(transform->localRotation(), expected), 0.0f, 0.05f)
            << "at y = " << transform->localRotation().eulerAngles().y;
    }
};

TEST_F(AnimatorClipTest, TheOpeningStateSwingsTheDoorChildAndHoldsItOpen) {
    Load("scenes/gate");
    const Ref<Animator> animator = At("Gate/Barrier")->sceneObject()->GetBehaviour<Animator>();
    const Ref<Transform> door = At("Gate/Barrier/Frame/Door");
    ASSERT_TRUE(animator && door);
    RunFrame(0.25f);
    ExpectTurnedTo(door, {0, 10, 0});  // the closed state animates nothing: the door stays as placed
    // A point one unit along the door's x axis, taken at 10 degrees. Turning to 45 degrees moves
    // it by 2 * sin(17.5°), about 0.60 if no parent scales it, hence the bound of 0.5 below.
    const Vector3 tip = door->TransformPoint({1, 0, 0});

    animator->Play("OpenDoor02", 0);
    RunFrame(0.25f);
    EXPECT_FLOAT_EQ(animator->currentStateInfo(0).normalizedTime, 0.5f);  // the clip's 0.5 s
    ExpectTurnedTo(door, {0, 45, 0});
    EXPECT_GT(Vector3::Distance(door->TransformPoint({1, 0, 0}), tip), 0.5f);  // it moved in the world
    EXPECT_EQ(door->localPosition(), Vector3(1, 0, 0));                        // only what the clip animates
    // 0.25 s + 0.3 s passes the end of the 0.5 s clip: without a loop the time stops at 1 and the
    // last pose is held.
    RunFrame(0.3f);
    EXPECT_FLOAT_EQ(animator->currentStateInfo(0).normalizedTime, 1.0f);
    ExpectTurnedTo(door, {0, 90, 0});

    // A looping clip's state counts its loops and starts the pose over.
    animator->Play("Spin", 0);
    // Ten frames make 2.5 s, so a normalized time of 1.25 means a loop of 2 s. A quarter into the
    // second loop is a quarter turn, 90 degrees, here of the animator's own object.
    for (int frame = 0; frame < 10; ++frame) {
        RunFrame(0.25f);
    }
    EXPECT_FLOAT_EQ(animator->currentStateInfo(0).normalizedTime, 1.25f);
    ExpectTurnedTo(At("Gate/Barrier"), {0, 90, 0});

    // A disabled animator writes nothing.
    animator->SetEnabled(false);
    // Spin left the door at 90 degrees, so a write from this restarted state would show as a
    // smaller angle.
    animator->Play("OpenDoor02", 0, 0.0f);
    RunFrame(0.1f);
    ExpectTurnedTo(door, {0, 90, 0});
}

TEST_F(AnimatorClipTest, CrossFadesOverATransitionsDuration) {
    const Ref<SceneObject> object = SceneObject::Create("Fader");
    const Ref<Animator> animator = object->AddBehaviour<Animator>();
    animator->controller = Resources::Load<AnimatorController>("animators/fader");
    // Left holds x = -2; Right goes from 2 to 4 over its second; Still animates nothing.
    struct Step {
        const char* action;  // "Go" sets the trigger, a state name plays it
        float dt;
        const char* state;
        float x;
    };
    // Each row is one frame, with the state and x expected after it. The frame that fires a
    // transition still shows the old pose; the fade counts from the next one. Left to Right fades
    // over 0.5 s, so 0.25 s later the weight is 0.5 and x is (-2 + 2.5) / 2 = 0.25. Still to Left
    // takes 0.25 s, so 0.125 s gives (3.5 - 2) / 2 = 0.75.
    const Step steps[] = {
        {"", 0.25f, "Left", -2.0f},
        // The state changes at once; the fade starts from Left.
        {"Go", 0.25f, "Right", -2.0f},
        // Half way from Left's -2 to Right's 2.5, then the fade is over.
        {"", 0.25f, "Right", 0.25f},
        {"", 0.25f, "Right", 3.0f},
        {"", 0.25f, "Right", 3.5f},
        // From Right held at its end (4) towards 3.5, where x stood when the fade began: Still animates
        // nothing.
        {"Go", 0.25f, "Still", 4.0f},
        {"", 0.25f, "Still", 3.75f},
        {"", 0.25f, "Still", 3.5f},
        {"", 0.25f, "Still", 3.5f},
        {"Go", 0.125f, "Left", 3.5f},
        {"", 0.125f, "Left", 0.75f},
        // A fade cut short: the next one starts where x stands, half way to Right's 2.5 after 0.25 s.
        {"Go", 0.125f, "Right", 0.75f},
        {"", 0.25f, "Right", 1.625f},
        // A Play cuts the fade.
        {"Left", 0.25f, "Left", -2.0f},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        const std::string_view action = step.action;
        if (action == "Go") {
            // The transition that fires uses the trigger up: the rows after a "Go" keep their
            // state, although that state leaves on "Go" too.
            animator->SetTrigger("Go");
        } else if (!action.empty()) {
            animator->Play(action);
        }
        RunFrame(step.dt);
        EXPECT_EQ(animator->currentStateInfo(0).name, step.state);
        EXPECT_NEAR(object->transform()->localPosition().x, step.x, 1e-4f);
    }
}

TEST_F(AnimatorClipTest, ScalesAndFadesWidgetsAndColoursARenderersOwnMaterial) {
    Load("scenes/colours");
    const Ref<Image> popup = At("Popup")->sceneObject()->GetBehaviour<Image>();
    const Ref<Transform> panel = At("Popup/Panel");
    const Ref<MeshRenderer> sign = At("Sign")->sceneObject()->GetBehaviour<MeshRenderer>();
    const Ref<MeshRenderer> other = At("Other Sign")->sceneObject()->GetBehaviour<MeshRenderer>();
    ASSERT_TRUE(popup && panel && sign && other);

    RunFrame(0.15f);  // half of "Open": the panel grows eased, the backdrop fades in evenly
    // The easing is even about its middle, so the eased scale and the linear alpha are both at
    // half: 0.5 of 1 and 0.25 of 0.5.
    EXPECT_NEAR(panel->localScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(popup->color.a, 0.25f, 1e-4f);
    EXPECT_EQ(popup->color.r, 0.0f);  // an alpha curve leaves the colour
    RunFrame(0.15f);
    EXPECT_NEAR(panel->localScale().y, 1.0f, 1e-4f);
    EXPECT_NEAR(popup->color.a, 0.5f, 1e-4f);
    RunFrame(0.1f);  // "Open" ended; "Idle" animates nothing
    EXPECT_TRUE(At("Popup")->sceneObject()->GetBehaviour<Animator>()->currentStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(popup->color.a, 0.5f, 1e-4f);
    At("Popup")->sceneObject()->GetBehaviour<Animator>()->Play("Close");
    RunFrame(0.25f);
    EXPECT_NEAR(panel->localScale().z, 0.5f, 1e-4f);
    EXPECT_NEAR(popup->color.a, 0.25f, 1e-4f);

    // The sign has faded for 0.65 s of its 1 s clip, on a copy of the shared material.
    const Color colour = sign->material()->color();
    // The frames add up to 0.15 + 0.15 + 0.1 + 0.25 = 0.65 s. Red falls to 1 - 0.65 = 0.35 while
    // blue reaches 0.65, and alpha only falls to half: 1 - 0.65 * 0.5 = 0.675.
    EXPECT_NEAR(colour.r, 0.35f, 1e-4f);
    EXPECT_NEAR(colour.b, 0.65f, 1e-4f);
    EXPECT_NEAR(colour.a, 0.675f, 1e-4f);
    EXPECT_EQ(Resources::Load<Material>("materials/paint")->color(), Color::white);
    EXPECT_EQ(other->material()->color(), Color::white);
}

TEST_F(AnimatorClipTest, AnAlphaCurveWinsOverAColourCurveOnTheSameRenderer) {
    // The clip lists its alpha curve before its colour curve.
    const Ref<SceneObject> object = SceneObject::Create("Lamp");
    const Ref<MeshRenderer> lamp = object->AddBehaviour<MeshRenderer>();
    const Ref<Animator> animator = object->AddBehaviour<Animator>();
    animator->controller = Resources::Load<AnimatorController>("animators/glow");
    // Alpha grows by 0.1 in each 0.25 s. Applied in file order, the colour curve would write last
    // and put alpha back to 1. The checks on red and blue show that the colour curve still plays
    // and loses only its alpha.
    for (const float alpha : {0.3f, 0.4f}) {
        RunFrame(0.25f);
        const Color colour = lamp->material()->color();
        EXPECT_NEAR(colour.a, alpha, 1e-4f);  // the colour curve's alpha stays 1
        EXPECT_NEAR(colour.r + colour.b, 1.0f, 1e-4f);
        EXPECT_GT(colour.b, 0.0f);
    }
}

/// The shortest text that reads back as `value`.
std::string Text(float value) {
    // to_chars writes no terminator, so the length comes from written.ptr. It ignores the locale,
    // which keeps the text a valid JSON number, and the shortest form of a float fits easily into
    // 32 characters.
    std::array<char, 32> text{};
    const std::to_chars_result written = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), written.ptr);
}

TEST_F(AnimatorClipTest, PlaysAndCrossFadesClipsAtEveryLimitWithFiniteValues) {
    const Testing::TempAssets assets;
    const std::string most = Text(AnimationClip::MaxValue);
    const std::string least = "-" + most;
    // Builds a clip's JSON: `head` is empty or members ending in a comma, `end` the time of the
    // last key, `swing` the interpolation of the three transform curves. Each component crosses
    // the whole value range, so the difference between its keys is twice MaxValue.
    const auto clip = [&](const std::string& head, const std::string& end, const std::string& swing) {
        const std::string from = "[" + least + ", " + most + ", " + least + "]";
        const std::string to = "[" + most + ", " + least + ", " + most + "]";
        std::string curves;
        for (const char* property : {"localPosition", "localRotation", "localScale"}) {
            curves += std::string(curves.empty() ? "" : ", ") + R"({ "property": ")" + property +
                      R"(", "keys": [ { "time": 0, "value": )" + from + R"(, "interpolation": ")" + swing +
                      R"(" }, { "time": )" + end + R"(, "value": )" + to + " } ] }";
        }
        curves += R"(, { "property": "color", "keys": [ { "time": 0, "value": [)" + least + ", " + most +
                  ", " + least + ", " + most + R"(] }, { "time": )" + end + R"(, "value": [)" + most + ", " +
                  least + ", " + most + ", " + least + "] } ] }";
        return "{ " + head + R"("curves": [ )" + curves + " ] }";
    };
    const std::string shortest = Text(AnimationClip::MinLength);
    const std::string longest = Text(AnimationClip::MaxLength);
    assets.Write("clips/quick", clip(R"("length": )" + shortest + R"(, "loop": true, )", shortest, "Smooth"));
    assets.Write("clips/slow", clip("", longest, "Linear"));
    const std::string speed = Text(AnimatorController::MaxSpeed);
    // Both states run at MaxSpeed, one on the shortest clip and one on the longest. The fade out
    // of Quick takes the shortest time and the fade back the longest, so one is over and the other
    // still running when the next trigger comes.
    assets.Write("animators/limits",
                 R"({ "parameters": [ { "name": "Go", "type": "Trigger" } ],
                      "layers": [ { "name": "Base", "states": [
                        { "name": "Quick", "clip": "clips/quick", "speed": )" +
                     speed + R"( }, { "name": "Slow", "clip": "clips/slow", "speed": )" + speed +
                     R"( } ],
                        "transitions": [
                          { "from": "Quick", "to": "Slow", "duration": )" +
                     shortest + R"(, "conditions": [ { "parameter": "Go", "mode": "If" } ] },
                          { "from": "Slow", "to": "Quick", "duration": )" +
                     longest + R"(, "conditions": [ { "parameter": "Go", "mode": "If" } ] } ] } ] })");
    const Ref<SceneObject> object = SceneObject::Create("Limits");
    const Ref<MeshRenderer> renderer = object->AddBehaviour<MeshRenderer>();
    const Ref<Animator> animator = object->AddBehaviour<Animator>();
    animator->controller = Resources::Load<AnimatorController>("animators/limits");
    ASSERT_TRUE(animator->controller);
    const auto finite = [](std::initializer_list<float> values) {
        return std::all_of(values.begin(), values.end(), [](float value) { return std::isfinite(value); });
    };
    // The longest frames, a cross-fade begun every few of them: the short ones finish, the long ones
    // are cut short.
    for (int frame = 0; frame < 300; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Frames 3, 10, 17 and so on up to 297: 43 triggers, taking the two transitions in turn.
        if (frame % 7 == 3) {
            animator->SetTrigger("Go");
        }
        RunFrame(Time::maximumDeltaTime());
        const Ref<Transform> at = object->transform();
        const Vector3 position = at->localPosition();
        const Quaternion rotation = at->localRotation();
        const Vector3 scale = at->localScale();
        const Color colour = renderer->material()->color();
        // isfinite is false for infinity and for NaN. ASSERT ends the test at the first bad frame,
        // so that one bad value is not reported again for the frames after it.
        ASSERT_TRUE(finite({position.x, position.y, position.z, rotation.x, rotation.y, rotation.z,
                            rotation.w, scale.x, scale.y, scale.z, colour.r, colour.g, colour.b, colour.a,
                            animator->currentStateInfo(0).normalizedTime}));
    }
}

TEST_F(AnimatorClipTest, ACurveWithoutItsObjectFailsTheFileNamingIt) {
    struct Case {
        const char* scene;
        const char* message;
    };
    const Case cases[] = {
        {"scenes/gate_without_door",
         "assets/scenes/gate_without_door.json: /Barrier: Animator.controller: state \"OpenDoor02\" of layer "
         "\"Base Layer\" plays clip \"clips/door_swing\", whose curves[0] (localRotation of \"Frame/Door\") "
         "finds "
         "nothing: no child \"Door\" under \"Frame\""},
        {"scenes/sign_without_renderer",
         "assets/scenes/sign_without_renderer.json: /Sign: Animator.controller: state \"Fade\" of layer "
         "\"Base "
         "Layer\" plays clip \"clips/paint_fade\", whose curves[0] (color) finds nothing: the animator's "
         "object has "
         "no renderer or widget to colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The capture has to start before the load. ElementsAre with a single matcher demands
        // exactly one error, so a repeated message fails as well.
        const LogCapture log;
        Load(c.scene);
        EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre(HasSubstr(c.message)));
    }
}

TEST_F(AnimatorClipTest, ACurveWithoutItsObjectInCodeLogsOnceAndTheRestPlays) {
    const Ref<SceneObject> object = SceneObject::Create("Lonely");
    // Frame exists without a Door, so the lookup gets one step in and the message has to name the
    // part that is missing.
    SceneObject::Create("Frame")->transform()->SetParent(object->transform());
    const Ref<Animator> animator = object->AddBehaviour<Animator>();
    animator->controller = Resources::Load<AnimatorController>("animators/gate");
    const LogCapture log;
    animator->Play("OpenDoor02", 0);
    // Two frames play the curve without its target, yet only one message may appear, and the state
    // still runs its 0.5 s to the end.
    RunFrame(0.25f);
    RunFrame(0.25f);
    EXPECT_THAT(
        log.Messages(LogLevel::Error),
        ElementsAre("Animator on /Lonely: state \"OpenDoor02\" of layer \"Base Layer\" plays clip "
                    "\"clips/door_swing\", whose curves[0] (localRotation of \"Frame/Door\") finds nothing: "
                    "no child \"Door\" under \"Frame\""));
    EXPECT_FLOAT_EQ(animator->currentStateInfo(0).normalizedTime, 1.0f);
    animator->Play("Spin", 0);
    RunFrame(0.25f);
    RunFrame(0.25f);
    ExpectTurnedTo(object->transform(), {0, 90, 0});

    // An animated object destroyed later is skipped without a word.
    const Ref<SceneObject> door = SceneObject::Create("Door");
    door->transform()->SetParent(object->transform()->Find("Frame"));
    // The curves find their objects again when the animator runs a controller anew.
    animator->controller = nullptr;
    EXPECT_EQ(animator->layerCount(), 0);
    animator->controller = Resources::Load<AnimatorController>("animators/gate");
    animator->Play("OpenDoor02", 0);
    RunFrame(0.25f);
    ExpectTurnedTo(door->transform(), {0, 45, 0});
    // The swing is 0.25 s into its 0.5 s, so the next two frames still play the curve whose target
    // is gone. The one error in the log is left from the first run.
    Destroy(door);
    RunFrame(0.1f);
    RunFrame(0.1f);
    EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre(HasSubstr("no child \"Door\"")));
    EXPECT_THAT(log.Messages(LogLevel::Warning), IsEmpty());
}

}  // namespace
}  // namespace Engine
