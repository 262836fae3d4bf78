/*
 * Follows a contact from the physics step to the event components on the listening entity. The
 * tests move the ball by its transform, let the driver run frames, and then look at what
 * CollisionSystem has put on the wall's entity. SetUp installs its hook before Load, because the
 * systems are registered while the scene loads. The mover it registers shares two counters with
 * the tests, which lets a contact end in the middle of a frame.
 */
#include "integration/systems/collision_system.h"

#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene_object.h"
#include "integration/authoring/collision_listener_serialized.h"
#include "integration/behaviours/collision_listener_mono.h"
#include "integration/components/collision_listener_comp.h"
#include "integration/components/on_collision_enter_event_comp.h"
#include "integration/components/on_collision_exit_event_comp.h"
#include "integration/systems/level_loading_system.h"
#include "tests/integration/support/integration_test.h"
#include "tests/integration/support/probe_system.h"

#include <gtest/gtest.h>

#include <memory>

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

using Components::OnCollisionEnterEventComp;
using Components::OnCollisionExitEventComp;

/// The contacts scene's Wall (a kinematic body listened to through CollisionListenerSerialized, whose
/// body the file leaves to the fill) and Ball (a dynamic body without gravity, away from it). A probe in
/// the fixed step can move the ball.
class CollisionSystemTest : public IntegrationTest {
  protected:
    void SetUp() override {
        TestLevelController::addSystems = [this](TestLevelController& level) {
            level.systemManager().AddSystem(std::make_unique<Systems::LevelLoadingSystem>(), 0);
            auto mover = std::make_unique<ProbeSystem>();
            mover->onFixedUpdate = [this](ProbeSystem&) {
                // The count is raised before the comparison, so the first fixed step is 1 and the
                // default of -1 never matches: the ball stays put unless a test picks a step.
                if (++fixedSteps_ == moveAwayAtStep_) {
                    Object("/Ball")->transform()->SetPosition({30.0f, 0.0f, -10.0f});
                }
            };
            level.systemManager().AddSystem(std::move(mover), 0);
            level.systemManager().AddSystem(std::make_unique<Systems::CollisionSystem>(), 0);
        };
        Load("scenes/contacts");
    }

    // Only z differs from the place the mover uses: at -1.4 the ball touches Wall, at -10 it is
    // clear of it.
    static void TouchTheWall() { Object("/Ball")->transform()->SetPosition({30.0f, 0.0f, -1.4f}); }

    int fixedSteps_ = 0;
    int moveAwayAtStep_ = -1;
};

TEST_F(CollisionSystemTest, TheListenerSitsOnTheBodyTheFileLeftToTheFill) {
    const Engine::Ref<Engine::SceneObject> wall = Object("/Wall");
    const Engine::Ref<SerializedComponents::CollisionListenerSerialized> authoring =
        wall->GetBehaviour<SerializedComponents::CollisionListenerSerialized>();
    EXPECT_EQ(authoring->rigidBody, wall->GetBehaviour<Engine::Rigidbody>());
    const Engine::Ref<CollisionListenerMono> listener = wall->GetBehaviour<CollisionListenerMono>();
    ASSERT_TRUE(listener);
    // The scene object and the entity's component must lead to the same listener, or contacts
    // noted on one side would not be found from the other.
    EXPECT_EQ(EntityOf("/Wall").GetComponent<Components::CollisionListenerComp>().listenerMono, listener);
}

TEST_F(CollisionSystemTest, ACollisionBecomesAnEnterEventForOnePass) {
    TouchTheWall();
    driver_.RunFrame();
    const Ecs::Entity wall = EntityOf("/Wall");
    ASSERT_TRUE(wall.HasComponent<OnCollisionEnterEventComp>());
    // This refers into the component itself, which the next frame removes, so it must not be read
    // after that.
    const OnCollisionEnterEventComp& enter = wall.GetComponent<OnCollisionEnterEventComp>();
    ASSERT_EQ(enter.collisions.size(), 1U);
    EXPECT_EQ(enter.collisions[0].collider, Object("/Ball")->GetBehaviour<Engine::Collider>());
    EXPECT_FALSE(wall.HasComponent<OnCollisionExitEventComp>());
    EXPECT_TRUE(Object("/Wall")->GetBehaviour<CollisionListenerMono>()->onCollisionEnter.empty())
        << "the listener's list is cleared";

    driver_.RunFrame();
    // No new contact has begun, so the second pass takes the event away instead of renewing it.
    // Code that reads the event has to do so before then.
    EXPECT_FALSE(wall.HasComponent<OnCollisionEnterEventComp>());
}

TEST_F(CollisionSystemTest, ACollisionBegunAndEndedInOneFrameGivesBothEventsInOnePass) {
    TouchTheWall();
    // Counting starts afresh here, so that step 2 means the second fixed step of the next frame,
    // whatever has run since the load.
    fixedSteps_ = 0;
    moveAwayAtStep_ = 2;
    // The doubled frame time has to fit two fixed steps into one frame: the first finds the
    // contact, the second starts with the ball moved away. Both happen before the system's pass,
    // which must therefore report the two together.
    HeadlessDriver(2 * HeadlessDriver::DefaultFrameTime).RunFrame();
    const Ecs::Entity wall = EntityOf("/Wall");
    ASSERT_TRUE(wall.HasComponent<OnCollisionEnterEventComp>());
    ASSERT_TRUE(wall.HasComponent<OnCollisionExitEventComp>());
    EXPECT_EQ(wall.GetComponent<OnCollisionEnterEventComp>().collisions.size(), 1U);
    EXPECT_EQ(wall.GetComponent<OnCollisionExitEventComp>().collisions.size(), 1U);
}

TEST_F(CollisionSystemTest, AListenerGoneWithItsObjectDeliversNothing) {
    const Ecs::Entity wall = EntityOf("/Wall");
    // The object goes behind the entity's back; the entity and its component stay.
    Engine::Destroy(Object("/Wall"));
    driver_.RunFrame();
    ASSERT_TRUE(wall.IsAlive());
    // The object goes at the end of the frame before, so this second frame is the one in which the
    // system meets a component whose listener is gone.
    driver_.RunFrame();
    EXPECT_FALSE(wall.HasComponent<OnCollisionEnterEventComp>());
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration::Testing
