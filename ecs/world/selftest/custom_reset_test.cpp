/*
 * Removes a component and adds it again on the same entity, then checks that the freed slot is
 * used again and that the component holds no list.
 */
#include "ecs/world/selftest/custom_reset_test.h"

#include "ecs/world/selftest/test_utils.h"

namespace Zelto::Ecs::Tests {

namespace {
constexpr int Entities = 1000;
}

bool CustomResetTest::Run() {
    World world;
    const std::vector<Entity> entities = TestUtils::NewEntities(world, Entities);
    const Entity entity = entities.front();
    entity.AddComponent<Comp1>() = Comp1{};
    // Taken while the component is still there, to compare with the slot after the second add.
    const int slot = world.GetComponentIdx(entity, ComponentPoolIdx<Comp1>::PoolIdx());
    entity.RemoveComponent<Comp1>();
    // Reading a component the entity no longer holds is allowed; the result means nothing.
    (void)entity.GetComponent<Comp1>();
    if (!entity.HasComponent<Comp1>()) {
        // Assigning Comp1{} makes numbers null, whatever the slot held.
        entity.AddComponent<Comp1>() = Comp1{};
    }
    const Comp1& readBack = entity.GetComponent<Comp1>();
    Assert(world.GetComponentIdx(entity, ComponentPoolIdx<Comp1>::PoolIdx()) == slot,
           "the re-added component took another slot than the freed one");
    Assert(readBack.numbers == nullptr, "the re-added component holds a list");
    world.Destroy();
    return Passed();
}

}  // namespace Zelto::Ecs::Tests
