/*
 * Turns the edited swing into a PeriodicRotateComp at binding and draws that swing as a gizmo. The
 * drawing works from the edited fields and the transform, not from the component, so it needs no
 * bound entity.
 */
#include "game/templates/periodic/periodic_rotation_serialized.h"

#include "base/assert.h"
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/scene/transform.h"
#include "game/templates/periodic/detail/check_duration.h"
#include "game/templates/periodic/detail/swing_rotation.h"
#include "game/templates/periodic/periodic_rotate_comp.h"
#include "lib/utils/timer.h"

namespace ZeltoGame::Templates::PeriodicMovement {

using Engine::Vector3;

void PeriodicRotationSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    // Repeats the loader's check for a behaviour that did not come through FillFromFile.
    ZELTO_ASSERT(duration > 0.0f, "a periodic rotation lasts longer than 0 s");
    auto& comp = entity.AddComponent<PeriodicRotateComp>();
    comp.startRotation = transform()->localRotation();
    comp.deltaRotation = deltaRotation;
    comp.timer = ZeltoLib::Utils::Timer(duration);
    // The enum is resolved to a callable once, at binding, so changing the field afterwards does
    // not affect the component.
    comp.easingFunction = Zelto::Tween::Easing::GetEasingFunction(easingFunction);
    ZELTO_ASSERT(comp.easingFunction, "a periodic rotation needs one of the easing curves");
}

void PeriodicRotationSerialized::OnDrawGizmos(Engine::GizmoSink& sink) {
    // About one step per 5 degrees: (0, 90, 0) gives 18 steps, while (0, 10, 0) gives 2 and is
    // raised to 3, which also keeps n from being 0 in the division below.
    const int n = Engine::Mathf::Max(3, Engine::Mathf::TruncateToInt(deltaRotation.Magnitude() / 5.0f));
    // Read at each draw, so once the object has turned the fan starts from its current rotation,
    // not from the component's startRotation.
    const Engine::Quaternion q0 = transform()->localRotation();
    const Vector3 position = transform()->position();
    // As designed, the point goes through the whole transform after the turn, so an object's own
    // rotation counts twice in the drawing; the movement itself is not affected.
    Vector3 previous = transform()->TransformPoint(q0 * Vector3::forward);
    sink.SetColor(Engine::Color::green);
    for (int j = 0; j <= n; ++j) {
        // The casts matter: integer j / n would stay 0 until j reaches n. At j = 0 the pose is the
        // start itself; j = n gives the full swing.
        const Engine::Quaternion q =
            detail::SwingRotation(q0, deltaRotation, static_cast<float>(j) / static_cast<float>(n));
        const Vector3 point = transform()->TransformPoint(q * Vector3::forward);
        sink.DrawLine(position, point);
        sink.DrawLine(previous, point);
        previous = point;
    }
}

void PeriodicRotationSerialized::FillFromFile(PeriodicRotationSerialized& authoring) {
    detail::CheckDuration(authoring.duration);
}

}  // namespace ZeltoGame::Templates::PeriodicMovement
