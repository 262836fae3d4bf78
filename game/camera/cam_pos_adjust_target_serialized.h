#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "engine/render/gizmo_drawer.h"
#include "engine/render/gizmo_sink.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::CameraSystems {

/// A box around its object that the adjusted camera must see: adds a CamPosAdjustTargetComp centred
/// at the object's world position when it is bound, of size `boxSize`.
class CamPosAdjustTargetSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent,
                                           public Engine::GizmoDrawer {
  public:
    /// The box's full edge lengths.
    Engine::Vector3 boxSize{10.0f, 3.0f, 10.0f};
    ZELTO_REFLECT(CamPosAdjustTargetSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent), (boxSize))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;
    /// The box, a green wire cube at the object's position.
    void OnDrawGizmos(Engine::GizmoSink& sink) override;
};

}  // namespace ZeltoGame::CameraSystems
