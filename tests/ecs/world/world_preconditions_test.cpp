/*
 * Checks that the world's handle operations throw for a handle they must not act on. A table of
 * lambdas, one per operation, runs first with a destroyed handle and then with a handle made by a
 * second world. In both runs a live entity shares the handle's slot, so its component value shows
 * whether the refused call reached it. Destruction and removal by type index follow, with rules of
 * their own.
 */
#include "ecs/world/world.h"
#include "tests/support/assertion_failure.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The world's handle operations take a live handle made by that world. The checks compile away in
// release builds, so these tests run in debug builds only.
namespace Zelto::Ecs {
namespace {

#ifndef NDEBUG

using TestSupport::AssertionFailure;

struct Held {
    int value;
};

struct Case {
    const char* name;
    std::function<void(World&, Entity)> operation;
};

// DestroyEntity has no row here because it ignores a dead handle instead of refusing it.
const std::vector<Case>& HandleOperations() {
    static const std::vector<Case> cases = {
        {"AddComponent", [](World& w, Entity e) { w.AddComponent<Held>(e); }},
        {"GetComponent", [](World& w, Entity e) { (void)w.GetComponent<Held>(e); }},
        {"HasComponent", [](World& w, Entity e) { (void)w.HasComponent<Held>(e); }},
        {"RemoveComponent<T>", [](World& w, Entity e) { w.RemoveComponent<Held>(e); }},
        {"RemoveComponent by index",
         [](World& w, Entity e) { w.RemoveComponent(e, ComponentPoolIdx<Held>::PoolIdx()); }},
        {"RemoveAllComponents", [](World& w, Entity e) { w.RemoveAllComponents(e); }},
    };
    return cases;
}

TEST(WorldPreconditions, HandleOperationsRefuseADeadHandle) {
    for (const Case& c : HandleOperations()) {
        SCOPED_TRACE(c.name);
        World world;
        const Entity dead = world.NewEntity();
        dead.AddComponent<Held>();
        dead.Destroy();
        // Takes the slot just freed, so the dead handle has its index but an older generation. An
        // operation that looked at the index alone would act on this entity.
        const Entity reused = world.NewEntity();
        reused.AddComponent<Held>().value = 7;
        EXPECT_THROW(c.operation(world, dead), AssertionFailure);
        EXPECT_EQ(reused.GetComponent<Held>().value, 7) << "the slot's new entity is untouched";
        EXPECT_NO_THROW(world.Validate());
    }
}

TEST(WorldPreconditions, HandleOperationsRefuseAHandleOfAnotherWorld) {
    for (const Case& c : HandleOperations()) {
        SCOPED_TRACE(c.name);
        World world;
        World other;
        const Entity local = world.NewEntity();
        local.AddComponent<Held>().value = 3;
        const Entity foreign = other.NewEntity();
        foreign.AddComponent<Held>();
        // Equality leaves the world out, so a check of slot and generation alone would accept the
        // foreign handle.
        ASSERT_EQ(foreign, local) << "the same slot and generation, made by the other world";
        EXPECT_THROW(c.operation(world, foreign), AssertionFailure);
        EXPECT_EQ(local.GetComponent<Held>().value, 3) << "this world's entity is untouched";
        EXPECT_NO_THROW(world.Validate());
    }
}

TEST(WorldPreconditions, DestroyIgnoresADeadHandleButRefusesOneOfAnotherWorld) {
    World world;
    World other;
    const Entity local = world.NewEntity();
    // Made second, so that local keeps the first slot, the one foreign must match.
    const Entity dead = world.NewEntity();
    dead.Destroy();
    EXPECT_NO_THROW(world.DestroyEntity(dead));
    const Entity foreign = other.NewEntity();
    ASSERT_EQ(foreign, local);
    EXPECT_THROW(world.DestroyEntity(foreign), AssertionFailure);
    EXPECT_TRUE(local.IsAlive());
}

TEST(WorldPreconditions, RemovingByIndexAComponentTheEntityLacksIsRefused) {
    World world;
    const Entity e = world.NewEntity();
    // Makes the pool without giving e a Held, so the index refers to a pool that exists.
    world.GetComponentPool<Held>();
    EXPECT_THROW(world.RemoveComponent(e, ComponentPoolIdx<Held>::PoolIdx()), AssertionFailure);
    EXPECT_NO_THROW(e.RemoveComponent<Held>()) << "the typed removal tests first";
}

#endif

}  // namespace
}  // namespace Zelto::Ecs
