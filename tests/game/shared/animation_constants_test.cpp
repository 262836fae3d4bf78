/*
 * Checks the generated-style animation helpers against a real animator: the state hashes at
 * compile time, then playing, querying and setting parameters at run time. The fixture builds one
 * object with an animator and its controller, and each test drives that animator through the
 * helpers. A played state is read back only after an Advance, while parameters are read back
 * directly.
 */
#include "game/shared/animation_constants.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/name_hash.h"
#include "engine/assets/resources.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

namespace {

// The hashes are the animator's own, at compile time.
static_assert(AnimationConstants::GrabState == Engine::NameHash("Grab"));
// A constant that no longer matches its state's name stops the build instead of failing a test.
static_assert(AnimationConstants::NewStateState == Engine::NameHash("New State"));
static_assert(AnimationConstants::BlendFloat == Engine::NameHash("Blend"));

/// An animator with the fixture character's controller: "Cycle" on layer 0; "New State", "Grab" and
/// "Throw" (0.4 s, then back to "New State") on layer 1.
class AnimationConstantsTest : public ZeltoGame::Testing::GameTest {
  protected:
    // The base constructor has already set the assets root, which the controller's relative path
    // depends on.
    AnimationConstantsTest() {
        object_ = Engine::SceneObject::Create("Postman");
        animator_ = object_->AddBehaviour<Engine::Animator>();
        animator_->controller = Engine::Resources::Load<Engine::AnimatorController>("animators/character");
    }

    Engine::Ref<Engine::SceneObject> object_;
    Engine::Ref<Engine::Animator> animator_;
};

TEST_F(AnimationConstantsTest, PlayGoesByHashAndLayerSoEveryControllersPlayIsTheSame) {
    Engine::Animator& animator = *animator_;
    AnimationConstants::characterPostmanAnimController_Play_Grab_1(animator);
    // Advancing by 0 lets the requested state take effect without any time passing, so it is read
    // at its very start.
    animator.Advance(0);
    EXPECT_TRUE(animator.currentStateInfo(1).IsName("Grab"));
    EXPECT_TRUE(AnimationConstants::characterPostmanAnimController_IsPlaying_Grab_1(animator));
    // This helper is named for a different controller than the one loaded, yet it answers true
    // because only the state and the layer count.
    EXPECT_TRUE(AnimationConstants::CharacterPostmanPlaneAnimController_IsPlaying_Grab_1(animator));
    // Playing Grab on layer 1 leaves layer 0 in its own state.
    EXPECT_TRUE(AnimationConstants::characterPostmanAnimController_IsPlaying_Cycle_0(animator));

    AnimationConstants::CharacterPostmanCarAnimController_Play_Throw_1(animator, 0.5f);
    animator.Advance(0);
    EXPECT_TRUE(AnimationConstants::characterPostmanOnfootAnimController_IsPlaying_Throw_1(animator));
    // The start time is a share of the state's length, not seconds: 0.5 of the 0.4 s Throw is 0.2
    // s in.
    EXPECT_FLOAT_EQ(animator.currentStateInfo(1).normalizedTime, 0.5f);
}

TEST_F(AnimationConstantsTest, IsPlayingComparesNamesSoAStateReachedByATransitionCounts) {
    Engine::Animator& animator = *animator_;
    AnimationConstants::characterPostmanAnimController_Play_Throw_1(animator);
    animator.Advance(0);
    EXPECT_FALSE(AnimationConstants::characterPostmanAnimController_IsPlaying_NewState_1(animator));
    // 0.5 s outlasts the 0.4 s Throw, so the animator has gone back to New State by itself, with
    // no Play call for it.
    animator.Advance(0.5f);
    EXPECT_TRUE(AnimationConstants::characterPostmanAnimController_IsPlaying_NewState_1(animator));
    EXPECT_TRUE(AnimationConstants::characterPostmanOnfootAnimController_IsPlaying_NewState_1(animator));
}

TEST_F(AnimationConstantsTest, ParameterOperationsSetTheirParameters) {
    Engine::Animator& animator = *animator_;
    // Replaces the controller set by the constructor with the one that declares the parameters
    // used below.
    animator.controller = Engine::Resources::Load<Engine::AnimatorController>("animators/test_ac");
    AnimationConstants::TestAC_SetFloat_FloatParam(animator, 2.5f);
    // Named SetTrigger, as the tables have always named integer setters; it sets the integer.
    AnimationConstants::TestAC_SetTrigger_IntParam(animator, 7);
    AnimationConstants::TestAC_SetBool_BoolParam(animator, true);
    AnimationConstants::TestAC_SetTrigger_TriggerParam(animator);
    EXPECT_EQ(animator.GetFloat(AnimationConstants::FloatParamFloat), 2.5f);
    EXPECT_EQ(animator.GetInteger(AnimationConstants::IntParamInt), 7);
    EXPECT_TRUE(animator.GetBool(AnimationConstants::BoolParamBool));
    // A trigger is read as a bool. It is still set here because no Advance has run since.
    EXPECT_TRUE(animator.GetBool(AnimationConstants::TriggerParamTrigger));
    AnimationConstants::TestAC_ResetTrigger_TriggerParam(animator);
    EXPECT_FALSE(animator.GetBool(AnimationConstants::TriggerParamTrigger));
}

}  // namespace
