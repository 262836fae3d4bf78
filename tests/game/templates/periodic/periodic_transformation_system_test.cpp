/*
 * Drives the periodic movement system by hand, with a chosen time for each update, and checks the
 * local poses it writes. The fixture binds scene objects to entities, gives them periodic
 * components and steps the system manager. An update shows the pose for the time gathered so far
 * and then adds its own time, so a test that wants to see the effect of a step follows it with
 * another one, often of length 0. Half a period leads to the far end, and the other half leads
 * back.
 */
#include "game/templates/periodic/periodic_transformation_system.h"

#include "easing/easing.h"
#include "ecs/world/dtime.h"
#include "ecs/world/entity.h"
#include "ecs/world/system_manager.h"
#include "engine/math/quaternion.h"
#include "engine/scene/transform.h"
#include "game/templates/periodic/periodic_rotate_comp.h"
#include "game/templates/periodic/periodic_translate_comp.h"
#include "integration/components/rigidbody_comp.h"
#include "integration/scene_object_entity.h"
#include "lib/utils/timer.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/templates/support/templates_world_test.h"

#include <gtest/gtest.h>

#include <memory>

namespace ZeltoGame::Templates::PeriodicMovement {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Engine::Testing::SameRotation;
using Engine::Testing::VectorNear;
using Zelto::Ecs::Entity;
using Zelto::Tween::Easing;

class PeriodicTransformationSystemTest : public ZeltoGame::Templates::Testing::TemplatesWorldTest {
  protected:
    void SetUp() override {
        manager.AddSystem(std::make_unique<PeriodicTransformationSystem>(), 0);
        // The manager is woken once the system is in it and before any step updates it.
        manager.Awake();
    }

    /// A bound object that moves from (0, 0, 0) to (2, 0, 0) and back each second.
    Entity Translating(const Easing::EasingFunction& curve = &Easing::Linear) {
        const Entity entity = Bind("Slider");
        auto& translate = entity.AddComponent<PeriodicTranslateComp>();
        translate.startPos = {0, 0, 0};
        translate.endPos = {2, 0, 0};
        // With a period of 1 s the far end is reached at 0.5 s, which keeps the times in the tests
        // easy to follow.
        translate.timer = ZeltoLib::Utils::Timer(1.0f);
        translate.easingFunction = curve;
        return entity;
    }
    /// A bound object that swings by `delta` from `start` and back each second.
    Entity Rotating(Quaternion start, Vector3 delta, const Easing::EasingFunction& curve = &Easing::Linear) {
        const Entity entity = Bind("Swing");
        auto& rotate = entity.AddComponent<PeriodicRotateComp>();
        rotate.startRotation = start;
        rotate.deltaRotation = delta;
        rotate.timer = ZeltoLib::Utils::Timer(1.0f);
        rotate.easingFunction = curve;
        return entity;
    }
    // Joins a new scene object to a new entity, which gives the entity the transform component
    // that TransformOf reads.
    Entity Bind(const std::string& name) {
        return Zelto::ZeltoEcsIntegration::SceneObjectEntity::BindSceneObjectToEntity(world,
                                                                                      MakeObject(name));
    }
    static Engine::Ref<Engine::Transform> TransformOf(Entity entity) {
        return entity.GetComponent<Zelto::ZeltoEcsIntegration::Components::TransformComp>().transform;
    }
    void Step(float deltaTime) {
        // The frame time is a global that the system reads during the update, so it is set first.
        // It keeps this value until the next step.
        Zelto::Ecs::DTime::deltaTime = deltaTime;
        manager.Update();
    }

    Zelto::Ecs::SystemManager manager{world};
};

TEST_F(PeriodicTransformationSystemTest, APositionGoesToTheFarEndAndBackOverOnePeriod) {
    const Entity slider = Translating();
    // Each pose comes from the time before the step: the first shows the start.
    const float expectedX[] = {0, 0, 1, 2, 1, 0, 1};
    // A step of 0 writes the first pose without moving the time on.
    Step(0.0f);
    for (const float x : expectedX) {
        SCOPED_TRACE(x);
        EXPECT_PRED_FORMAT3(VectorNear, Vector3(x, 0, 0), TransformOf(slider)->localPosition(), 1e-6f);
        // The second pose is still at time 0. After it the poses are for 0.25, 0.5, 0.75, 1 and
        // 1.25 s, giving x = 1, 2, 1, 0 and 1.
        Step(0.25f);
    }
}

TEST_F(PeriodicTransformationSystemTest, TheLoopKeepsTheTimeBeyondAPeriod) {
    const Entity slider = Translating();
    Step(0.75f);
    Step(0.75f);
    // Shows the pose for the 1.5 s gathered. The period takes away 1 s and leaves 0.5 s, the far
    // end; starting again from 0 at the wrap would show x = 0.
    Step(0.0f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(2, 0, 0), TransformOf(slider)->localPosition(), 1e-6f)
        << "1.5 s into a 1 s cycle is half way";
}

TEST_F(PeriodicTransformationSystemTest, AnOvershootingCurveMovesNoFurtherButTurnsFurther) {
    // At the far end the curve is given 1 and returns 1.5. The position is held at its end, x = 2
    // and not 3, while the rotation follows the curve to 60 x 1.5 = 90 degrees.
    const auto overshoot = [](float t) { return 1.5f * t; };
    const Entity slider = Translating(overshoot);
    const Entity swing = Rotating(Quaternion::identity, {0, 60, 0}, overshoot);
    Step(0.5f);
    Step(0.0f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(2, 0, 0), TransformOf(slider)->localPosition(), 0.0f);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Euler(0, 90, 0), TransformOf(swing)->localRotation(), 1e-3);
}

TEST_F(PeriodicTransformationSystemTest, TheSwingTurnsAboutTheObjectsOwnAxes) {
    // Facing +x, swinging 90 degrees about its own x axis (now the world's -z): it comes to face down.
    const Entity swing = Rotating(Quaternion::Euler(0, 90, 0), {90, 0, 0});
    Step(0.5f);
    Step(0.0f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, -1, 0), TransformOf(swing)->forward(), 1e-5f);
    // The second half second brings the time to a full period, and the step of 0 shows it.
    Step(0.5f);
    Step(0.0f);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Euler(0, 90, 0), TransformOf(swing)->localRotation(), 1e-3)
        << "back at the start after one period";
}

TEST_F(PeriodicTransformationSystemTest, MovedAndTurnedTogetherButNotWithAPhysicsBody) {
    const Entity both = Translating();
    auto& rotate = both.AddComponent<PeriodicRotateComp>();
    // Both movements on this entity have the same period and curve, so they reach their far ends
    // in the same step.
    rotate = {Quaternion::identity, {0, 90, 0}, ZeltoLib::Utils::Timer(1.0f), &Easing::Linear};
    const Entity bodyFirst = Translating();
    bodyFirst.AddComponent<Zelto::ZeltoEcsIntegration::Components::RigidbodyComp>();
    const Entity bodyLater = Translating();
    // A pose away from the slider's line, so that any write by the system would show.
    TransformOf(bodyFirst)->SetLocalPosition({5, 5, 5});

    Step(0.5f);
    // This entity was already moved by the step above, so the body has to be noticed on a later
    // update and not just on the first. The pose is set after that step, which would otherwise
    // have overwritten it.
    bodyLater.AddComponent<Zelto::ZeltoEcsIntegration::Components::RigidbodyComp>();
    TransformOf(bodyLater)->SetLocalPosition({7, 7, 7});
    // Shows the pose for the 0.5 s gathered by the first step, the far end for the entity without
    // a body.
    Step(0.25f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(2, 0, 0), TransformOf(both)->localPosition(), 1e-6f);
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Euler(0, 90, 0), TransformOf(both)->localRotation(), 1e-3);
    EXPECT_EQ(TransformOf(bodyFirst)->localPosition(), Vector3(5, 5, 5));
    EXPECT_EQ(TransformOf(bodyLater)->localPosition(), Vector3(7, 7, 7));
}

}  // namespace
}  // namespace ZeltoGame::Templates::PeriodicMovement
