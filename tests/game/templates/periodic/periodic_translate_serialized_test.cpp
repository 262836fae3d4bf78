/*
 * Checks how authored angles, distances, duration and easing turn into the end points and timer of
 * a PeriodicTranslateComp. Each case puts the authoring behaviour on a scene object, calls
 * AddComponent by hand with a new entity of the fixture's world, and reads the component back from
 * that entity. The end points are expected in the space of the object's parent, whereas the gizmo
 * line is expected in world space.
 */
#include "game/templates/periodic/periodic_translate_serialized.h"

#include "easing/easing.h"
#include "ecs/world/entity.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/render/gizmo_shape.h"
#include "engine/render/gizmo_sink.h"
#include "engine/scene/transform.h"
#include "game/templates/periodic/periodic_translate_comp.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/templates/support/templates_world_test.h"

#include <gtest/gtest.h>

namespace ZeltoGame::Templates::PeriodicMovement {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Engine::Testing::VectorNear;
using Zelto::Tween::Easing;

class PeriodicTranslateSerializedTest : public ZeltoGame::Templates::Testing::TemplatesWorldTest {};

TEST_F(PeriodicTranslateSerializedTest, TheDefaultsRunThroughTheObjectAlongItsForward) {
    // Under a moved, scaled parent, turned to face the parent's +x.
    const Engine::Ref<Engine::SceneObject> parent =
        MakeObject("Parent", {1, 0, 0}, Quaternion::identity, {2, 2, 2});
    const Engine::Ref<Engine::SceneObject> object = MakeObject("Slider");
    // The pose is set after parenting, so (0, 0, 3) and the quarter turn are relative to the
    // parent. Its own position and scale must not leak into startPos and endPos.
    object->transform()->SetParent(parent->transform(), false);
    object->transform()->SetLocalPosition({0, 0, 3});
    object->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    const Engine::Ref<PeriodicTranslateSerialized> authoring =
        object->AddBehaviour<PeriodicTranslateSerialized>();

    const Zelto::Ecs::Entity entity = world.NewEntity();
    authoring->AddComponent(entity, world);
    const PeriodicTranslateComp& translate = entity.GetComponent<PeriodicTranslateComp>();
    // The quarter turn about y makes forward +x. The default distances then put the start 1 unit
    // ahead of (0, 0, 3) and the end 1 unit behind it, so the motion from start to end runs
    // against forward.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(1, 0, 3), translate.startPos, 1e-5f) << "in the parent's space";
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(-1, 0, 3), translate.endPos, 1e-5f);
    EXPECT_EQ(translate.timer.Duration(), 1.0f);
    EXPECT_EQ(translate.timer.TimePassed(), 0.0f);
    EXPECT_EQ(translate.easingFunction(0.3f), 0.3f) << "Linear";

    Engine::GizmoSink sink;
    authoring->OnDrawGizmos(sink);
    // An ASSERT, because shapes()[0] below must not be read from an empty list.
    ASSERT_EQ(sink.shapes().size(), 1u);
    const Engine::GizmoShape& line = sink.shapes()[0];
    EXPECT_EQ(line.kind, Engine::GizmoShape::Kind::Line);
    EXPECT_EQ(line.color, Engine::Color::green);
    // The parent scales by 2 and shifts x by 1, so (1, 0, 3) becomes (3, 0, 6) in the world and
    // (-1, 0, 3) becomes (-1, 0, 6).
    EXPECT_PRED_FORMAT3(VectorNear, parent->transform()->TransformPoint({1, 0, 3}), line.a, 1e-5f);
    EXPECT_PRED_FORMAT3(VectorNear, parent->transform()->TransformPoint({-1, 0, 3}), line.b, 1e-5f);
}

TEST_F(PeriodicTranslateSerializedTest, TheAnglesTurnTheDirection) {
    // angle turns about y and angle2 about x, where a negative value tilts up. With 90 and -45 the
    // tilt comes first and the turn then swings it towards +x, which gives equal parts of x and y.
    const struct {
        const char* name;
        float angle;
        float angle2;
        Vector3 direction;
    } cases[] = {
        {"ahead", 0, 0, {0, 0, 1}},
        {"turned to the right", 90, 0, {1, 0, 0}},
        {"tilted up", 0, -90, {0, 1, 0}},
        {"tilted up, turned", 90, -45, {0.70710677f, 0.70710677f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::Ref<PeriodicTranslateSerialized> authoring =
            MakeObject("Slider")->AddBehaviour<PeriodicTranslateSerialized>();
        authoring->angle = c.angle;
        authoring->angle2 = c.angle2;
        authoring->distance1 = 3;
        authoring->distance2 = 0.5f;
        authoring->duration = 2;
        authoring->easingFunction = Easing::EaseEnum::SmoothStart2;
        const Zelto::Ecs::Entity entity = world.NewEntity();
        authoring->AddComponent(entity, world);
        const PeriodicTranslateComp& translate = entity.GetComponent<PeriodicTranslateComp>();
        // The object stands unrotated at the origin, so the direction alone sets the ends: "turned
        // to the right" starts at (3, 0, 0) and ends at (-0.5, 0, 0). Unequal distances reveal a
        // swap of the two.
        EXPECT_PRED_FORMAT3(VectorNear, c.direction * 3.0f, translate.startPos, 1e-5f);
        EXPECT_PRED_FORMAT3(VectorNear, c.direction * -0.5f, translate.endPos, 1e-5f);
        EXPECT_EQ(translate.timer.Duration(), 2.0f);
        EXPECT_EQ(translate.easingFunction(0.3f), Easing::SmoothStart2(0.3f));
    }
}

}  // namespace
}  // namespace ZeltoGame::Templates::PeriodicMovement
