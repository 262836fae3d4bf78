#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/reflect.h"
#include "integration/serialized_component.h"

#include <cstdint>

namespace ZeltoGame::CameraSystems {

/// Lets its camera back off until the targets fit into its view: adds a CamPosAdjustComp with the
/// settings.
class CamPosAdjustSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    /// The steps the distance is tried in.
    std::int32_t nSteps = 50;
    /// The farthest the camera backs off.
    float maxOffset = 10.0f;
    ZELTO_REFLECT(CamPosAdjustSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent),
                  (nSteps, maxOffset))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;

    /// The file check: the camera that backs off is the one on this object.
    static void CheckContent(CamPosAdjustSerialized& authoring);
};

}  // namespace ZeltoGame::CameraSystems
