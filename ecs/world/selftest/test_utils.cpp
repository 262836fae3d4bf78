/*
 * Creates entities in bulk and destroys random ones, keeping the caller's list in step with the
 * world.
 */
#include "ecs/world/selftest/test_utils.h"

#include "engine/core/random.h"

#include <stdexcept>

namespace Zelto::Ecs::Tests {

std::vector<Entity> TestUtils::NewEntities(World& world, int n) {
    std::vector<Entity> entities;
    entities.reserve(static_cast<std::size_t>(n));
    AddNewEntities(world, entities, n);
    return entities;
}

void TestUtils::AddNewEntities(World& world, std::vector<Entity>& entities, int n) {
    for (int i = 0; i < n; ++i) {
        entities.push_back(world.NewEntity());
    }
}

void TestUtils::AddNewEntities(World& world, std::vector<Entity>& entities, int n,
                               const std::function<void(Entity)>& modifyEntity) {
    for (int i = 0; i < n; ++i) {
        // The callback sees the entity before it is in the list.
        const Entity e = world.NewEntity();
        modifyEntity(e);
        entities.push_back(e);
    }
}

void TestUtils::DestroyRandomEntity(std::vector<Entity>& entities, int n) {
    for (int i = 0; i < n; ++i) {
        // Tested on every round: with 3 entities and n = 5, three are destroyed and the fourth
        // round throws.
        if (entities.empty()) {
            throw std::out_of_range("DestroyRandomEntity: no entity left to destroy");
        }
        const int position = Engine::Random::Range(0, static_cast<int>(entities.size()));
        entities[static_cast<std::size_t>(position)].Destroy();
        // Erasing keeps the others in order and stops the same entity from being drawn again.
        entities.erase(entities.begin() + position);
    }
}

}  // namespace Zelto::Ecs::Tests
