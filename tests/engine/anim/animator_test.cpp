/*
 * Drives an Animator through whole frames with RunFrame, then checks which state each layer is in
 * and how far along it is. The fixture's controller has Cycle and Fast on layer 0, and New State,
 * Grab and Throw on layer 1, "Arms". A Play or a changed parameter alters the current state only
 * in the animators stage, which runs between Update and LateUpdate, so the tests make a request,
 * run a frame and then read the state. A frame of length 0 carries out requests without moving
 * time.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animation_module.h"
#include "engine/anim/inverse_kinematics_receiver.h"
#include "engine/anim/name_hash.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/scene/recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// Notes the inverse-kinematics passes it takes part in, as "frame:layer".
class IkProbe final : public Behaviour, public InverseKinematicsReceiver {
  public:
    // One entry for each call, in call order. "2:1" is the pass of layer 1 in frame 2.
    std::vector<std::string> passes;
    void OnInverseKinematicsPass(int layer) override {
        passes.push_back(std::to_string(Time::frameCount()) + ":" + std::to_string(layer));
    }
};

class AnimatorTest : public ::testing::Test {
  protected:
    // The assets root has to be set before the Load below, because the controller is named
    // relative to it.
    AnimatorTest() {
        InstallModule<AnimationModule>();
        Resources::SetRoot(ZELTO_FIXTURES_DIR "/engine_anim");
        object_ = SceneObject::Create("Postman");
        animator_ = object_->AddBehaviour<Animator>();
        animator_->controller = Resources::Load<AnimatorController>("animators/postman");
    }

    /// "name@normalizedTime" of `layer`.
    [[nodiscard]] std::string State(int layer) const {
        const AnimatorStateInfo info = animator_->currentStateInfo(layer);
        // The text is cut to four characters, not rounded: 0.125 prints as "0.125000" and becomes
        // "0.12". Expected strings have to be written the same way.
        return info.name + "@" + std::to_string(info.normalizedTime).substr(0, 4);
    }

    Ref<SceneObject> object_;
    Ref<Animator> animator_;
};

TEST_F(AnimatorTest, StartsInEachLayersEntryStateWithDefaultParameters) {
    EXPECT_EQ(animator_->layerCount(), 2);
    EXPECT_EQ(animator_->GetLayerIndex("Arms"), 1);
    EXPECT_EQ(animator_->GetLayerIndex("Legs"), -1);
    const AnimatorStateInfo arms = animator_->currentStateInfo(1);
    EXPECT_TRUE(arms.IsName("New State"));
    EXPECT_FALSE(arms.IsName("Grab"));
    EXPECT_EQ(arms.nameHash, NameHash("New State"));
    EXPECT_EQ(arms.normalizedTime, 0.0f);
    EXPECT_EQ(State(0), "Cycle@0.00");
    EXPECT_EQ(animator_->GetFloat(NameHash("Blend")), 0.25f);
    EXPECT_TRUE(animator_->GetBool(NameHash("Ready")));
    // A layer that does not exist reads as no state.
    EXPECT_FALSE(animator_->currentStateInfo(2).IsName(""));
    // The name of a missing layer's state is empty, yet IsName("") is false above, so callers
    // cannot match "no state" by an empty name.
    EXPECT_TRUE(animator_->currentStateInfo(2).name.empty());
}

TEST_F(AnimatorTest, ShowsAPlayFromTheNextAnimatorUpdateAndAdvancesByFrameTime) {
    animator_->Play(NameHash("Grab"), 1);
    EXPECT_EQ(State(1), "New State@0.00");  // not before the animators stage
    // The frame that starts a played state also advances it: 0.125 s of 0.5 s gives 0.25 at once.
    RunFrame(0.125f);
    EXPECT_EQ(State(1), "Grab@0.25");  // length 0.5
    RunFrame(0.125f);
    EXPECT_EQ(State(1), "Grab@0.50");
    // By name, from a given normalized time; the state starts over although it plays already.
    animator_->Play("Grab", 1, 0.5f);
    RunFrame(0.0f);
    EXPECT_EQ(State(1), "Grab@0.50");
}

TEST_F(AnimatorTest, CountsLoopsPastOneAndHoldsAOneShotAtItsEnd) {
    struct Case {
        const char* state;
        int frames;
        float normalizedTime;
    };
    // The cases run in turn on the same animator, and each Play replaces what its layer was doing.
    // The expected value is frames * 0.125 s / length, whole loops included.
    const Case cases[] = {
        {"Grab", 9, 2.25f},    // looping, 0.5 s long: 1.125 s is two loops and a quarter
        {"Cycle", 10, 1.25f},  // looping, 1 s long
        {"Throw", 3, 0.75f},   // a one-shot of 0.5 s still playing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        animator_->Play(c.state);  // layer -1: the first layer that has the state
        // Lets the Play take effect at time 0, so that only the frames of the loop below count.
        RunFrame(0.0f);
        for (int i = 0; i < c.frames; ++i) {
            RunFrame(0.125f);
        }
        const int layer = std::string(c.state) == "Cycle" ? 0 : 1;
        EXPECT_TRUE(animator_->currentStateInfo(layer).IsName(c.state));
        EXPECT_FLOAT_EQ(animator_->currentStateInfo(layer).normalizedTime, c.normalizedTime);
    }
    // A one-shot stops at 1, where its exit-time transition leaves it.
    animator_->Play("Throw", 1, 0.75f);
    // From 0.75, another 0.25 s of a 0.5 s state would reach 1.25. The exit is taken within this
    // same frame, and the time left over is not handed on, so New State starts at 0.
    RunFrame(0.25f);
    EXPECT_EQ(State(1), "New State@0.00");
}

TEST_F(AnimatorTest, TakesTheFirstTransitionWhoseConditionsHoldAndUsesUpItsTrigger) {
    const std::int32_t go = NameHash("Go");
    // A trigger reads as true through GetBool from the moment it is set until a transition uses it
    // or it is reset.
    animator_->SetTrigger(go);
    EXPECT_TRUE(animator_->GetBool(go));
    // Conditions are tested after time has moved, so the 0.125 s goes to New State and Throw
    // begins at 0. This differs from Play, whose state gets the time of its first frame.
    RunFrame(0.125f);
    EXPECT_EQ(State(1), "Throw@0.00");
    EXPECT_FALSE(animator_->GetBool(go));  // the transition used it

    // Both conditions of New State -> Grab must hold.
    RunFrame(0.25f);
    EXPECT_EQ(State(1), "Throw@0.50");
    RunFrame(0.25f);  // Throw reaches its end and goes back to New State
    EXPECT_EQ(State(1), "New State@0.00");
    // Count alone is not enough while Ready is false, so the next frame just plays on in New
    // State.
    animator_->SetInteger("Count", 3);
    animator_->SetBool("Ready", false);
    RunFrame(0.125f);
    EXPECT_EQ(State(1), "New State@0.12");
    animator_->SetBool("Ready", true);
    RunFrame(0.125f);
    EXPECT_EQ(State(1), "Grab@0.00");

    // A float above and then below the threshold; Fast plays at speed 2.
    animator_->SetFloat("Blend", 0.75f);
    RunFrame(0.125f);
    EXPECT_EQ(State(0), "Fast@0.00");
    // At speed 2, 0.125 s of frame time counts as 0.25 s, which is half of Fast.
    RunFrame(0.125f);
    EXPECT_EQ(State(0), "Fast@0.50");
    animator_->SetFloat("Blend", 0.5f);  // not below 0.5
    RunFrame(0.0f);
    EXPECT_EQ(State(0), "Fast@0.50");
    // Now the value is under 0.5, and a frame of no length is enough for the transition to be
    // taken.
    animator_->SetFloat("Blend", 0.25f);
    RunFrame(0.0f);
    EXPECT_EQ(State(0), "Cycle@0.00");

    // A trigger reset before the update fires nothing.
    animator_->SetInteger("Count", 0);
    animator_->SetTrigger("Go");
    animator_->ResetTrigger("Go");
    // Ready is still true from above. With Count back at 0, New State has no transition to Grab,
    // so only a leftover trigger could move it.
    animator_->Play("New State", 1);
    RunFrame(0.125f);
    EXPECT_EQ(State(1), "New State@0.12");
}

TEST_F(AnimatorTest, WarnsAndChangesNothingForUnknownStatesLayersAndParameters) {
    // This valid request is made before the capture begins, to show that the refused calls below
    // do not displace it.
    animator_->Play("Grab", 1);
    const LogCapture log;
    animator_->Play("Dance");
    animator_->Play("Cycle", 1);  // on layer 0 only
    animator_->Play(NameHash("Grab"), 5);
    animator_->SetFloat("Speed", 1.0f);
    animator_->SetBool("Blend", true);  // a Float
    // A read of the wrong type gives 0 and a warning, although Ready is true by default.
    EXPECT_EQ(animator_->GetInteger(NameHash("Ready")), 0);
    RunFrame(0.0f);
    EXPECT_EQ(State(1), "Grab@0.00");  // the earlier Play stands
    EXPECT_EQ(animator_->GetFloat(NameHash("Blend")), 0.25f);
    // ElementsAre also fixes the order and the total, so the valid Play and the reads of State and
    // Blend must add no warning. The hash message is matched in part, which leaves the rest of its
    // text open.
    EXPECT_THAT(log.Messages(LogLevel::Warning),
                ElementsAre("Animator on /Postman: Play: no state \"Dance\" on any layer",
                            "Animator on /Postman: Play: no state \"Cycle\" on layer 1",
                            "Animator on /Postman: Play: no layer 5 (the controller has 2)",
                            HasSubstr("SetFloat: no parameter with hash"),
                            "Animator on /Postman: SetBool: \"Blend\" is a parameter of another type",
                            "Animator on /Postman: GetInteger: \"Ready\" is a parameter of another type"));
}

TEST_F(AnimatorTest, HasStateLooksInTheOneLayerAskedOrInAnyAndNeverPastTheLast) {
    struct Case {
        int layer;
        const char* state;
        bool has;
    };
    // Layer -1 searches all layers. The controller has two, so 2 is the first index past the end,
    // and 200 is far beyond it.
    const Case cases[] = {
        {0, "Cycle", true}, {0, "Grab", false},  {1, "Grab", true},   {-1, "Grab", true},
        {-1, "Fast", true}, {-1, "Jump", false}, {2, "Cycle", false}, {200, "Grab", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.layer) + " " + c.state);
        EXPECT_EQ(animator_->HasState(c.layer, NameHash(c.state)), c.has);
    }
    const Ref<Animator> bare = SceneObject::Create("Bare")->AddBehaviour<Animator>();
    EXPECT_FALSE(bare->HasState(0, NameHash("Cycle"))) << "no controller, no layer";
    EXPECT_FALSE(bare->HasState(-1, NameHash("Cycle")));
}

TEST_F(AnimatorTest, RunsTheInverseKinematicsPassOfFlaggedLayersOnItsObjectWhileEnabled) {
    const Ref<IkProbe> probe = object_->AddBehaviour<IkProbe>();
    // Sits on an object without an animator, to show that passes reach receivers on the animator's
    // own object only.
    const Ref<IkProbe> elsewhere = SceneObject::Create("Other")->AddBehaviour<IkProbe>();
    RunFrame(0.1f);
    RunFrame(0.1f);
    EXPECT_THAT(probe->passes, ElementsAre("1:1", "2:1"));  // only "Arms" asks for the pass
    EXPECT_THAT(elsewhere->passes, IsEmpty());

    // Disabling stops both time and passes but does not drop requests: the Play made meanwhile is
    // carried out once the animator is enabled again.
    animator_->SetEnabled(false);
    animator_->Play("Grab", 1);
    RunFrame(0.1f);
    EXPECT_THAT(probe->passes, ElementsAre("1:1", "2:1"));
    EXPECT_EQ(State(1), "New State@0.20");  // frozen, the Play still waiting

    probe->SetEnabled(false);
    animator_->SetEnabled(true);
    // The waiting Grab starts in this frame and gets its 0.1 s of 0.5 s, hence 0.20. That the
    // animator ran shows that the missing pass is due to the disabled probe.
    RunFrame(0.1f);
    EXPECT_THAT(probe->passes, ElementsAre("1:1", "2:1"));  // a disabled receiver is left out
    EXPECT_EQ(State(1), "Grab@0.20");
}

TEST_F(AnimatorTest, AdvancesAfterUpdateAndBeforeLateUpdate) {
    const Ref<Testing::Recorder> driver = object_->AddBehaviour<Testing::Recorder>("driver");
    std::vector<std::string> seen;
    const Animator* animator = animator_.Get();
    // Called for the driver's callbacks, of which Update and LateUpdate are noted. Play is
    // requested before the note in Update, so "Update New State" proves that the request waits for
    // the animators stage.
    driver->hook = [&seen, animator](std::string_view callback) {
        if (callback == "Update") {
            const_cast<Animator*>(animator)->Play("Throw", 1);
        }
        if (callback == "Update" || callback == "LateUpdate") {
            seen.push_back(std::string(callback) + " " + animator->currentStateInfo(1).name);
        }
    };
    RunFrame(0.1f);
    // The hook refers to the local vector, which is gone when the test body ends, while the
    // driver's object is still held by the fixture. Clearing it keeps a later callback from
    // writing to a dead vector.
    driver->hook = nullptr;
    EXPECT_THAT(seen, ElementsAre("Update New State", "LateUpdate Throw"));
}

TEST_F(AnimatorTest, StartsOverWhenGivenAnotherController) {
    animator_->Play("Grab", 1);
    RunFrame(0.1f);
    animator_->controller = Resources::Load<AnimatorController>("animators/door");
    // The new controller counts at once, without a frame. Neither the old layers nor the Grab in
    // progress carry over.
    EXPECT_EQ(animator_->layerCount(), 1);
    EXPECT_EQ(State(0), "New State@0.00");
    animator_->controller = nullptr;
    EXPECT_EQ(animator_->layerCount(), 0);
    RunFrame(0.1f);  // nothing to advance
}

TEST_F(AnimatorTest, LoadsFromASceneFileWithItsControllerAndBone) {
    (void)SceneManager::LoadSceneAsync("scenes/door");
    // The load is asynchronous; this frame gives it the chance to finish before the search for the
    // door.
    RunFrame(0.25f);
    const Ref<Animator> door = FindFirstActive<Animator>();
    ASSERT_TRUE(door);
    // The fixture's own animator uses "animators/postman", so this name also proves that the one
    // found came from the scene.
    EXPECT_EQ(door->controller->resourceName(), "animators/door");
    ASSERT_TRUE(door->hips);
    EXPECT_EQ(door->hips->sceneObject()->name(), "Hips");
    door->Play(NameHash("OpenDoor02"), 0);
    RunFrame(0.25f);
    EXPECT_TRUE(door->currentStateInfo(0).IsName("OpenDoor02"));
    EXPECT_FLOAT_EQ(door->currentStateInfo(0).normalizedTime, 0.5f);
}

}  // namespace
}  // namespace Engine
