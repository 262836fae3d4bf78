/*
 * Covers the authoring side of a periodic swing: what it hands to the entity's component, and the
 * fan of lines it draws to preview the swing. Binding takes the start from the object's rotation
 * and the rest from the authored fields. The fan needs no entity; it samples the swing from the
 * object's pose and records two lines for each sample into a sink.
 */
#include "game/templates/periodic/periodic_rotation_serialized.h"

#include "easing/easing.h"
#include "ecs/world/entity.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/render/gizmo_shape.h"
#include "engine/render/gizmo_sink.h"
#include "engine/scene/transform.h"
#include "game/templates/periodic/periodic_rotate_comp.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/templates/support/templates_world_test.h"

#include <gtest/gtest.h>

namespace ZeltoGame::Templates::PeriodicMovement {
namespace {

using Engine::GizmoShape;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Testing::SameRotation;
using Engine::Testing::VectorNear;

class PeriodicRotationSerializedTest : public ZeltoGame::Templates::Testing::TemplatesWorldTest {};

TEST_F(PeriodicRotationSerializedTest, TheSwingStartsFromTheLocalRotationAtBinding) {
    const Engine::Ref<Engine::SceneObject> object =
        MakeObject("Swing", {3, 0, 0}, Quaternion::Euler(0, 30, 0));
    const Engine::Ref<PeriodicRotationSerialized> authoring =
        object->AddBehaviour<PeriodicRotationSerialized>();
    // The fields are filled in before AddComponent, which reads them to build the component.
    authoring->deltaRotation = {0, 0, 45};
    authoring->duration = 3;
    authoring->easingFunction = Zelto::Tween::Easing::EaseEnum::BounceOut;
    const Zelto::Ecs::Entity entity = world.NewEntity();
    authoring->AddComponent(entity, world);
    const PeriodicRotateComp& rotate = entity.GetComponent<PeriodicRotateComp>();
    EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Euler(0, 30, 0), rotate.startRotation, 1e-4);
    EXPECT_EQ(rotate.deltaRotation, Vector3(0, 0, 45));
    EXPECT_EQ(rotate.timer.Duration(), 3.0f);
    // The curve is recognised by a sample value, as the component holds a function and not the
    // enum.
    EXPECT_EQ(rotate.easingFunction(0.4f), Zelto::Tween::Easing::BounceOut(0.4f));
}

TEST_F(PeriodicRotationSerializedTest, TheFanHasAPointEveryFiveDegreesAndAtLeastFour) {
    // The count is the whole number of 5 degree steps plus one, and at least 4: 90 gives 18 + 1 =
    // 19, and 10 gives 3, raised to 4. The pair 19.9 and 20 shows that the steps are rounded down:
    // 3 + 1 = 4 against 4 + 1 = 5.
    const struct {
        Vector3 delta;
        int points;
    } cases[] = {{{90, 0, 0}, 19}, {{10, 0, 0}, 4}, {{0, 0, 0}, 4}, {{0, 0, 19.9f}, 4}, {{0, 0, 20}, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        const Engine::Ref<PeriodicRotationSerialized> authoring =
            MakeObject("Swing")->AddBehaviour<PeriodicRotationSerialized>();
        authoring->deltaRotation = c.delta;
        Engine::GizmoSink sink;
        authoring->OnDrawGizmos(sink);
        // Per point: a line from the object and one from the point before.
        ASSERT_EQ(sink.shapes().size(), static_cast<std::size_t>(2 * c.points));
        for (const GizmoShape& shape : sink.shapes()) {
            EXPECT_EQ(shape.kind, GizmoShape::Kind::Line);
            EXPECT_EQ(shape.color, Engine::Color::green);
        }
    }
}

TEST_F(PeriodicRotationSerializedTest, TheFanRunsFromTheStartToTheFullSwing) {
    const Engine::Ref<PeriodicRotationSerialized> authoring =
        MakeObject("Swing", {0, 2, 0})->AddBehaviour<PeriodicRotationSerialized>();
    authoring->deltaRotation = {90, 0, 0};
    Engine::GizmoSink sink;
    authoring->OnDrawGizmos(sink);
    const std::vector<GizmoShape>& lines = sink.shapes();
    ASSERT_EQ(lines.size(), 38u);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 2, 0), lines[0].a, 0.0f) << "from the object's position";
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 2, 1), lines[0].b, 1e-6f) << "its forward";
    // Point 0 has no point before it, so its joining line starts at its own position.
    EXPECT_PRED_FORMAT3(VectorNear, lines[0].b, lines[1].a, 1e-6f) << "the first from the start's point";
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 2 - 0.70710677f, 0.70710677f), lines[18].b, 1e-5f)
        << "half way";
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 1, 0), lines[36].b, 1e-5f) << "the full swing faces down";
    EXPECT_PRED_FORMAT3(VectorNear, lines[34].b, lines[37].a, 1e-6f) << "each point joined to the one before";
}

}  // namespace
}  // namespace ZeltoGame::Templates::PeriodicMovement
