/*
 * Forwards the handle's untemplated operations to the world it points at, here where `World` is a
 * complete type; naming goes through an ordinary component.
 */
#include "ecs/world/entity.h"

#include "base/assert.h"
#include "ecs/world/world.h"

#include <utility>

namespace Zelto::Ecs {

bool Entity::IsAlive() const {
    return world != nullptr && world->IsEntityAlive(*this);
}

void Entity::Destroy() const {
    ZELTO_ASSERT(world != nullptr, "Destroy on a handle without a world");
    world->DestroyEntity(*this);
}

void Entity::RemoveAllComponents() const {
    ZELTO_ASSERT(world != nullptr, "RemoveAllComponents on a handle without a world");
    world->RemoveAllComponents(*this);
}

void Entity::SetName(std::string name) const {
    // `AddComponent` returns the component already there, if there is one, so naming an entity
    // again replaces the name.
    AddComponent<ZeltoEcsIntegration::DebugNameComp>().name = std::move(name);
}

std::string Entity::ToString() const {
    return "Entity " + std::to_string(idx) + ", " + std::to_string(generationId);
}

}  // namespace Zelto::Ecs
