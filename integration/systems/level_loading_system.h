#pragma once

#include "ecs/world/system.h"

namespace Zelto::ZeltoEcsIntegration::Systems {

/// Binds the loaded scenes to the world when the level wakes: every SceneObjectEntity on an active
/// object, in the engine's search order, gets a new entity first, then each is bound. Register it as
/// the first system, so every later system's Awake already sees the scene's entities.
class LevelLoadingSystem final : public Ecs::System {
  public:
    void Awake() override;
};

}  // namespace Zelto::ZeltoEcsIntegration::Systems
