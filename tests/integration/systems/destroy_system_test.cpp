/*
 * Exercises the reasons for which DestroySystem removes an entity: its lifetime has run out, its
 * box has left the main camera's view, or its scene object has vanished. The tests change a
 * lifetime, a position or the camera, run frames, and ask whether the entity is alive and whether
 * the Ref to its object still holds. Where two reasons meet, or an object goes first, the entity
 * must still go exactly once.
 */
#include "integration/systems/destroy_system.h"

#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene_object.h"
#include "integration/components/destroy_later_comp.h"
#include "integration/components/destroy_out_of_screen_comp.h"
#include "integration/entity_extensions.h"
#include "integration/systems/level_loading_system.h"
#include "tests/integration/support/integration_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

using Components::DestroyLaterComp;
using Components::DestroyOutOfScreenComp;

/// The camera scene: a main camera at the origin looking along +z (60 degrees, on the 540 x 960
/// screen), "Paper" with a unit box 10 ahead of it, and "Popup" with a lifetime of 0.5 s.
class DestroySystemTest : public IntegrationTest {
  protected:
    void SetUp() override {
        TestLevelController::UseSystems<Systems::LevelLoadingSystem, Systems::DestroySystem>();
        Load("scenes/camera");
    }

    /// The frame step in which an entity made now with `lifeTime` is destroyed, counting from 1.
    int StepOfDestruction(float lifeTime, float frameTime) {
        // A bare entity made directly in the world, not through a scene object, so that nothing
        // but the lifetime can end it.
        const Ecs::Entity entity = World().NewEntity();
        entity.AddComponent<DestroyLaterComp>().lifeTime = lifeTime;
        HeadlessDriver frames(frameTime);
        for (int step = 1; step <= 100; ++step) {
            frames.RunFrame();
            if (!entity.IsAlive()) {
                return step;
            }
        }
        // No case expects -1, so an entity that outlives a hundred frames fails the comparison
        // instead of looping for ever.
        return -1;
    }
};

struct LifetimeCase {
    const char* name;
    float lifeTime;
    float frameTime;
    int step;
};

/// Names the case in test listings.
void PrintTo(const LifetimeCase& c, std::ostream* out) {
    *out << c.name;
}

class DestroyLaterTest : public DestroySystemTest, public ::testing::WithParamInterface<LifetimeCase> {};

// The order decides the step. A lifetime of 0.5 with frames of 0.2 is found as 0.5, 0.3, 0.1 and
// -0.1, so the entity goes in step 4; taking the time off first would make it step 3. Zero and
// negative lifetimes are already up at the first test.
TEST_P(DestroyLaterTest, TheTimeLeftIsTestedBeforeTheFrameTimeIsTakenOff) {
    EXPECT_EQ(StepOfDestruction(GetParam().lifeTime, GetParam().frameTime), GetParam().step);
}

// In the last case the time left is 0.05 in step 5 and -0.05 in step 6, well away from zero on
// both sides, so rounding in the repeated subtraction cannot shift the result.
INSTANTIATE_TEST_SUITE_P(Lifetimes, DestroyLaterTest,
                         ::testing::Values(LifetimeCase{"Zero", 0.0f, 0.2f, 1},
                                           LifetimeCase{"Negative", -1.0f, 0.2f, 1},
                                           LifetimeCase{"HalfSecondIn02Frames", 0.5f, 0.2f, 4},
                                           LifetimeCase{"NearlyHalfSecondIn01Frames", 0.45f, 0.1f, 6}),
                         [](const ::testing::TestParamInfo<LifetimeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DestroySystemTest, TheAuthoredLifetimeTakesTheBoundObjectWithIt) {
    // The Ref is fetched while the object exists and turns false once it is destroyed, which is
    // how its end is seen below.
    const Engine::Ref<Engine::SceneObject> popup = Object("/Popup");
    EXPECT_EQ(EntityOf("/Popup").GetComponent<DestroyLaterComp>().lifeTime, 0.5f);
    HeadlessDriver frames(0.2f);
    // The same sum as for half a second in the table: after three frames -0.1 is left, and the
    // fourth acts on it.
    frames.RunFrames(3);
    EXPECT_TRUE(popup);
    frames.RunFrame();
    EXPECT_FALSE(popup);
}

TEST_F(DestroySystemTest, ABoxStillTouchingTheViewSurvivesAndGoesOnceWhollyOutside) {
    const Ecs::Entity paper = EntityOf("/Paper");
    const Engine::Ref<Engine::SceneObject> object = Object("/Paper");
    EXPECT_EQ(paper.GetComponent<DestroyOutOfScreenComp>().boundSize, Engine::Vector3::one);
    // The right plane passes x = 10.5 * tan(half the horizontal angle) = 3.41 at the box's far face:
    // the box's inner edge (x - 0.5) reaches it at x = 3.91.
    for (const float x : {0.0f, 3.0f, 3.85f}) {
        // At x = 3.85 the inner edge is at 3.35, still inside the 3.41 of the far face, although
        // the near face, where the plane passes 3.09, is already outside. At 3.95 the edge is at
        // 3.45, and no part of the box is left in view.
        object->transform()->SetPosition({x, 0.0f, 10.0f});
        driver_.RunFrame();
        ASSERT_TRUE(paper.IsAlive()) << "at x = " << x;
    }
    object->transform()->SetPosition({3.95f, 0.0f, 10.0f});
    driver_.RunFrame();
    EXPECT_FALSE(paper.IsAlive());
    EXPECT_FALSE(object);
}

TEST_F(DestroySystemTest, ABoxBehindTheCameraGoes) {
    const Ecs::Entity paper = EntityOf("/Paper");
    EntityExtensions::GetTransform(paper)->SetPosition({0.0f, 0.0f, -2.0f});
    driver_.RunFrame();
    EXPECT_FALSE(paper.IsAlive());
}

TEST_F(DestroySystemTest, WithoutAMainCameraNothingGoesForBeingOffScreen) {
    Object("/Main Camera")->SetTag("Untagged");
    Object("/Main Camera")->SetActive(false);
    // Secures the premise: with a main camera still found, a paper at z = -2 would go, as in the
    // test above.
    ASSERT_FALSE(Engine::Camera::Main());
    const Ecs::Entity paper = EntityOf("/Paper");
    EntityExtensions::GetTransform(paper)->SetPosition({0.0f, 0.0f, -2.0f});
    driver_.RunFrame();
    EXPECT_TRUE(paper.IsAlive());
}

TEST_F(DestroySystemTest, AnEntityWhoseObjectWasDestroyedFromOutsideGoesWithOrWithoutACamera) {
    for (const bool withCamera : {true, false}) {
        SCOPED_TRACE(withCamera ? "with a main camera" : "without one");
        // Each round ends with the paper destroyed, so the next needs the scene loaded anew.
        Load("scenes/camera");
        if (!withCamera) {
            Object("/Main Camera")->SetTag("Untagged");
        }
        const Ecs::Entity paper = EntityOf("/Paper");
        const Engine::Ref<Engine::SceneObject> object = Object("/Paper");
        // In full view, but its object is gone.
        Engine::Destroy(object);
        // The object is still there during this frame and goes at its end; the frame after it is
        // the first in which the system can notice.
        driver_.RunFrame();
        ASSERT_FALSE(object);
        driver_.RunFrame();
        EXPECT_FALSE(paper.IsAlive());
    }
}

TEST_F(DestroySystemTest, AnEntityOffScreenWithALifetimeLeftGoesOnce) {
    const Ecs::Entity paper = EntityOf("/Paper");
    // Both reasons now hold in the same frame. The pass that comes first destroys the paper, and
    // the other must no longer find it.
    paper.AddComponent<DestroyLaterComp>().lifeTime = 0.0f;
    EntityExtensions::GetTransform(paper)->SetPosition({0.0f, 0.0f, -2.0f});
    driver_.RunFrame();
    EXPECT_FALSE(paper.IsAlive());
    EXPECT_EQ(World().GetFilter<Ecs::Filter<DestroyLaterComp>>().NumberOfEntities(), 1)
        << "the second pass sees the popup alone";
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration::Testing
