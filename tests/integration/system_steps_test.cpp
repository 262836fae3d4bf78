/*
 * Checks how a system class is turned into the set of steps it overrides, and how that set answers
 * for the stages of a frame. SystemSteps::Of takes the type and no instance, so the small systems
 * below have empty bodies: the fact of overriding is what counts. One test compares sets and their
 * text, the other asks a set about stages.
 */
#include "integration/system_steps.h"

#include "ecs/world/system.h"
#include "engine/runtime/frame_stage.h"

#include <gtest/gtest.h>

namespace Zelto::ZeltoEcsIntegration {
namespace {

class NoSteps final : public Ecs::System {};

class LateOnly final : public Ecs::System {
  public:
    void LateUpdate() override {}
};

class Waking : public Ecs::System {
  public:
    void Awake() override {}
    void Update() override {}
};

/// Has its base's steps and one of its own.
class WakingAndFixed final : public Waking {
  public:
    void FixedUpdate() override {}
};

class AllSteps final : public Ecs::System {
  public:
    void Awake() override {}
    void Start() override {}
    void Update() override {}
    void FixedUpdate() override {}
    void LateUpdate() override {}
    void OnDestroy() override {}
};

// Known while compiling.
static_assert(SystemSteps::Of<LateOnly>() == SystemSteps{.lateUpdate = true});

TEST(SystemSteps, AreTheCallbacksTheClassOrABaseOnTheWayOverrides) {
    // WakingAndFixed gets Awake and Update from Waking and adds FixedUpdate itself, so a look at
    // the class's own members alone would miss two of its three steps.
    const struct {
        const char* what;
        SystemSteps steps;
        SystemSteps expected;
        const char* text;
    } cases[] = {
        {"none", SystemSteps::Of<NoSteps>(), {}, "none"},
        {"the late step only", SystemSteps::Of<LateOnly>(), {.lateUpdate = true}, "LateUpdate"},
        {"a base's and its own",
         SystemSteps::Of<WakingAndFixed>(),
         {.awake = true, .update = true, .fixedUpdate = true},
         "Awake, Update, FixedUpdate"},
        {"all", SystemSteps::Of<AllSteps>(), SystemSteps::Every(),
         "Awake, Start, Update, FixedUpdate, LateUpdate, OnDestroy"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(each.steps, each.expected);
        // The text has an order of its own, with Update ahead of FixedUpdate, and an empty set
        // reads "none" rather than nothing.
        EXPECT_EQ(each.steps.ToString(), each.text);
    }
}

TEST(SystemSteps, NameTheStepOfEachStageThatRunsTheSystems) {
    const SystemSteps steps = SystemSteps::Of<WakingAndFixed>();
    EXPECT_TRUE(steps.HasStepIn(Engine::FrameStage::FixedUpdate));
    EXPECT_TRUE(steps.HasStepIn(Engine::FrameStage::Update));
    EXPECT_FALSE(steps.HasStepIn(Engine::FrameStage::LateUpdate));
    // Its Awake runs when the level wakes, in no stage of its own.
    EXPECT_FALSE(steps.HasStepIn(Engine::FrameStage::SceneLoadCompletion));
    EXPECT_FALSE(steps.HasStepIn(Engine::FrameStage::PendingStarts));
    EXPECT_TRUE(SystemSteps::Of<LateOnly>().HasStepIn(Engine::FrameStage::LateUpdate));
    // PhysicsStep runs no system callback, so even the full set has no step there.
    EXPECT_FALSE(SystemSteps::Every().HasStepIn(Engine::FrameStage::PhysicsStep));
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration
