/*
 * Turns authored angles, distances and a duration into the component that the movement system
 * plays. Both the component and the gizmo start from the same two local points. The component
 * stores them in parent space once, when it is added, while the gizmo converts them at each draw
 * and so follows the object's current pose.
 */
#include "game/templates/periodic/periodic_translate_serialized.h"

#include "base/assert.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/scene/transform.h"
#include "game/templates/periodic/detail/check_duration.h"
#include "game/templates/periodic/periodic_translate_comp.h"
#include "lib/utils/timer.h"

namespace ZeltoGame::Templates::PeriodicMovement {

using Engine::Vector3;

// With both angles 0, distance1 = 2 and distance2 = 1, the points are (0, 0, 2) and (0, 0, -1).
void PeriodicTranslateSerialized::GetPointLocalPoints(Vector3& p1, Vector3& p2) const {
    const Vector3 dir = (Engine::Quaternion::Euler(angle2, angle, 0.0f) * Vector3::forward).Normalized();
    p1 = dir * distance1;
    p2 = -dir * distance2;
}

void PeriodicTranslateSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    ZELTO_ASSERT(duration > 0.0f, "a periodic movement lasts longer than 0 s");
    Vector3 p1;
    Vector3 p2;
    GetPointLocalPoints(p1, p2);
    // The object's own pose enters here, so it must still be the authored one.
    p1 = transform()->TransformPoint(p1);
    p2 = transform()->TransformPoint(p2);
    // The system writes local positions, so the ends must be in the parent's space; for a root,
    // world space already is that space.
    if (const Engine::Ref<Engine::Transform> parent = transform()->parent()) {
        p1 = parent->InverseTransformPoint(p1);
        p2 = parent->InverseTransformPoint(p2);
    }
    auto& comp = entity.AddComponent<PeriodicTranslateComp>();
    comp.startPos = p1;
    comp.endPos = p2;
    comp.timer = ZeltoLib::Utils::Timer(duration);
    comp.easingFunction = Zelto::Tween::Easing::GetEasingFunction(easingFunction);
    ZELTO_ASSERT(comp.easingFunction, "a periodic movement needs one of the easing curves");
}

void PeriodicTranslateSerialized::OnDrawGizmos(Engine::GizmoSink& sink) {
    Vector3 p1;
    Vector3 p2;
    GetPointLocalPoints(p1, p2);
    sink.SetColor(Engine::Color::green);
    sink.DrawLine(transform()->TransformPoint(p1), transform()->TransformPoint(p2));
}

void PeriodicTranslateSerialized::FillFromFile(PeriodicTranslateSerialized& authoring) {
    detail::CheckDuration(authoring.duration);
}

}  // namespace ZeltoGame::Templates::PeriodicMovement
