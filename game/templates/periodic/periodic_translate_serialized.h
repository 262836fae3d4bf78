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

/// Makes its object move back and forth along a line through its own position: `distance1` ahead
/// along its local direction turned by the Euler angles (`angle2`, `angle`, 0) from +z, `distance2`
/// behind. Its entity gets a PeriodicTranslateComp with the two ends in the parent's space.
class PeriodicTranslateSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent,
                                          public Engine::GizmoDrawer {
  public:
    /// One cycle there and back, in seconds; above 0.
    float duration = 1.0f;
    Zelto::Tween::Easing::EaseEnum easingFunction = Zelto::Tween::Easing::EaseEnum::Linear;
    /// The turn of the direction about the vertical, degrees.
    float angle = 0.0f;
    /// The tilt of the direction about the local x axis, degrees.
    float angle2 = 0.0f;
    /// How far the movement reaches ahead.
    float distance1 = 1.0f;
    /// How far it reaches behind.
    float distance2 = 1.0f;
    ZELTO_REFLECT(PeriodicTranslateSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent),
                  (duration, easingFunction, angle, angle2, distance1, distance2))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;
    /// A green line between the movement's two ends, in world space.
    void OnDrawGizmos(Engine::GizmoSink& sink) override;

    /// The scene loader's check: a duration above 0 (the loader itself refuses unknown curves).
    static void FillFromFile(PeriodicTranslateSerialized& authoring);

  private:
    /// The two ends in the object's own local space: the unit direction times `distance1`, and its
    /// opposite times `distance2`.
    void GetPointLocalPoints(Engine::Vector3& p1, Engine::Vector3& p2) const;
};

}  // namespace ZeltoGame::Templates::PeriodicMovement
