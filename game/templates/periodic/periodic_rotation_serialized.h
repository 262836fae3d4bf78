#pragma once

#include "easing/easing.h"
#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "engine/render/gizmo_drawer.h"
#include "engine/render/gizmo_sink.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::Templates::PeriodicMovement {

/// Makes its object turn from its local rotation at binding by `deltaRotation` and back. Its entity
/// gets a PeriodicRotateComp.
class PeriodicRotationSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent,
                                         public Engine::GizmoDrawer {
  public:
    /// The Euler angles of the full swing, degrees.
    Engine::Vector3 deltaRotation;
    Zelto::Tween::Easing::EaseEnum easingFunction = Zelto::Tween::Easing::EaseEnum::Linear;
    /// One cycle there and back, in seconds; above 0.
    float duration = 1.0f;
    ZELTO_REFLECT(PeriodicRotationSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent),
                  (deltaRotation, easingFunction, duration))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;
    /// The swing as a green fan: n + 1 points, n the larger of 3 and |deltaRotation| / 5 (truncated),
    /// each the object's forward turned j / n of the way through the swing from its local rotation and
    /// put through its transform, with lines from the object's position to each point and from each
    /// point to the next (the first from the point of the start rotation).
    void OnDrawGizmos(Engine::GizmoSink& sink) override;

    /// The scene loader's check: a duration above 0 (the loader itself refuses unknown curves).
    static void FillFromFile(PeriodicRotationSerialized& authoring);
};

}  // namespace ZeltoGame::Templates::PeriodicMovement
