#pragma once

#include "ecs/world/entity.h"
#include "engine/scene/behaviour.h"

namespace Zelto::EcsDebug {

/// Holds an entity for inspection in a debugger; nothing sets or reads it.
class DebugEntityMono final : public Engine::Behaviour {
  public:
    Ecs::Entity entity = Ecs::Entity::Null;
};

}  // namespace Zelto::EcsDebug
