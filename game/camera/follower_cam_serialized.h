#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/reflect.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::CameraSystems {

/// Makes its object the level's follower camera: adds a FollowerCamComp with the flag, a zero offset
/// and an all-zero rotation, both taken from the scene when the level's systems wake.
class FollowerCamSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    /// Follow the target's rotation too.
    bool lookWhereTargetsLooks = false;
    ZELTO_REFLECT(FollowerCamSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent),
                  (lookWhereTargetsLooks))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;
};

}  // namespace ZeltoGame::CameraSystems
