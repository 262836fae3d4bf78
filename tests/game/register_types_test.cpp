/*
 * Checks the game's type registration from two sides: type names must resolve in the registry, and
 * scenes that break a content rule must be refused with an exact message. The GameTest constructor
 * has already installed the types when a test body starts, so neither test registers anything
 * itself. The first test queries the registry directly; the second goes through a whole scene load
 * for each table entry.
 */
#include "game/register_types.h"

#include "engine/assets/type_registry.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

namespace ZeltoGame {
namespace {

class RegisterTypesTest : public Testing::GameTest {};

TEST_F(RegisterTypesTest, EveryBehaviourOfTheGameIsKnownToTheLoader) {
    // The names are plain strings, which the compiler cannot tie to the classes. A type renamed or
    // dropped from the registration still compiles here and shows up as a null result from Find.
    for (const char* name : {"LevelController",          "LevelSettingsMono",
                             "TemplateReferences",       "InputTestController",
                             "PlayerSerialized",         "MovementSerialized",
                             "NewspaperSerialized",      "JoystickMono",
                             "TrajectoryMono",           "CameraTestController",
                             "FollowerCamSerialized",    "FollowerCamTargetSerialized",
                             "CamPosAdjustSerialized",   "CamPosAdjustTargetSerialized",
                             "FinishSerialized",         "Preload",
                             "ButtonSerialized",         "RestartButtonSerialized",
                             "ContinueButtonSerialized", "PopupButtonSerialized",
                             "PopupSerialized",          "LevelNoSerialized",
                             "TextSerialized",           "ToggleSerialized",
                             "SoundToggleSerialized",    "VibrationToggleSerialized",
                             "VibrationManager",         "ActiveRagdollMono",
                             "JointRendererMono",        "NavAgentSerialized",
                             "FadeUnderHudMono"}) {
        SCOPED_TRACE(name);
        // EXPECT instead of ASSERT keeps the loop going, so one run reports every missing name,
        // each identified by the trace.
        EXPECT_NE(Engine::TypeRegistry::Find(name), nullptr);
    }
}

TEST_F(RegisterTypesTest, AFileThatBreaksAContentRuleFailsToLoadNamingTheObjectAndTheField) {
    // Each entry pairs a file name under scenes/broken with the end of its error, so rewording a
    // content rule means changing its entry too. The two fade band entries cover separate limits:
    // hudBand alone must lie within 0 and 1, and the sum has its own bound. By that rule a hudBand
    // of 0.9 with a fadeBand of 0.2 fails, as 1.1 exceeds 1.
    const BrokenScene files[] = {
        {"controller_without_templates",
         "/Level: LevelController.templateReferences: the level's TemplateReferences is not set"},
        {"preview_without_marker", "/Preview: TrajectoryMono.lastChild: the end marker is not set"},
        {"preview_with_few_dots",
         "/Preview: TrajectoryMono: the preview has 2 dots before its end marker or its "
         "last child; it needs 106"},
        {"preview_with_collider",
         "/Preview: TrajectoryMono: the collider on \"Dot 105\" lies on the layer Default, which stops the "
         "preview"},
        {"fade_band_off_screen",
         "/Preview: FadeUnderHudMono.hudBand: must lie within 0 and 1 (a share of the screen's height)"},
        {"fade_band_past_bottom",
         "/Preview: FadeUnderHudMono.fadeBand: must be 0 or more and end within the screen (hudBand + "
         "fadeBand at most 1)"},
        {"newspaper_without_trail", "/Newspaper: NewspaperSerialized.trail: the trail is not set"},
        {"newspaper_dynamic",
         "/Newspaper: NewspaperSerialized: a newspaper needs a kinematic Rigidbody on its own object"},
        {"player_without_hand", "/Character: PlayerSerialized.newspaperTransform: the hand is not set"},
        {"joystick_without_knob", "/HUD/Joystick: JoystickMono.knob: the joystick's knob is not set"},
        {"joystick_without_width",
         "/HUD/Joystick: JoystickMono.knobContainer: the joystick's base has no width"},
        {"camera_adjust_without_camera",
         "/Rig: CamPosAdjustSerialized: needs a Camera on its object, the one that backs off"},
        {"follower_camera_without_target",
         "/Main Camera: FollowerCamSerialized: a following camera needs an active "
         "FollowerCamTargetSerialized "
         "in its scene to follow"},
        {"camera_test_without_player",
         "/Camera Test: CameraTestController.playerSceneObjectEntity: the test player's SceneObjectEntity is "
         "not set"},
    };
    // A scene that loads, or fails with another message, is recorded without ending the test, so
    // the entries after it still run.
    ExpectEachFailsToLoad(files);
}

}  // namespace
}  // namespace ZeltoGame
