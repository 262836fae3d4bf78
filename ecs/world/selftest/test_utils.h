#pragma once

#include "ecs/world/world.h"

#include <functional>
#include <vector>

namespace Zelto::Ecs::Tests {

/// How the scenarios make and destroy entities.
struct TestUtils {
    /// `n` new entities of `world`, in creation order.
    static std::vector<Entity> NewEntities(World& world, int n);
    /// Makes `n` new entities one after another and appends each to `entities`.
    static void AddNewEntities(World& world, std::vector<Entity>& entities, int n);
    /// The same, calling `modifyEntity` on each new entity before appending it.
    static void AddNewEntities(World& world, std::vector<Entity>& entities, int n,
                               const std::function<void(Entity)>& modifyEntity);
    /// `n` times: destroys the entity at a uniformly drawn position and removes it from the list, the
    /// later entries moving up. Raises `std::out_of_range` when the list runs out.
    static void DestroyRandomEntity(std::vector<Entity>& entities, int n);
};

}  // namespace Zelto::Ecs::Tests
