/*
 * Checks the entity handle: its null forms, equality, hash and text, and the calls it passes on to
 * its world. A handle is a slot index, a generation and a world pointer; a reused slot gets a
 * higher generation, so older handles to it stop matching. Component calls go through the handle
 * to the world's storage, so copies of a handle reach the same component. The last test is
 * compiled without NDEBUG, since it relies on assertions that throw.
 */
#include "ecs/world/entity.h"

#include "ecs/world/world.h"
#include "tests/support/assertion_failure.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace Zelto::Ecs {
namespace {

struct Health {
    int value;
};

TEST(Entity, NullAndZeroHandlesAreBothNullButNotEqual) {
    const Entity zero{};
    EXPECT_TRUE(Entity::Null.IsNull());
    EXPECT_FALSE(Entity::Null.IsAlive());
    EXPECT_EQ(Entity::Null.ToString(), "Entity -1, -1");
    // With -1 in both fields the hash is (-1 * 397) ^ -1, which is -397 with all bits flipped:
    // 396.
    EXPECT_EQ(Entity::Null.GetHashCode(), 396);
    EXPECT_TRUE(zero.IsNull());
    EXPECT_FALSE(zero.IsAlive());
    EXPECT_FALSE(zero == Entity::Null);

    World world;
    const Entity first = world.NewEntity();
    // The first entity gets slot 0 and generation 0, the same numbers as the zero handle. Equality
    // and hash cannot tell them apart, so IsNull has to look at the world pointer.
    EXPECT_EQ(first, zero) << "equality ignores the world";
    EXPECT_EQ(first.GetHashCode(), zero.GetHashCode());
    EXPECT_FALSE(first.IsNull());
}

TEST(Entity, HashIsIdxTimes397XorGenerationWrappingIn32Bits) {
    World a;
    World b;
    struct Case {
        int idx;
        int generationId;
        int hash;
    };
    // For {2, 3} the product is 794 and 794 ^ 3 is 793, which shows that the generation is xored
    // in rather than added.
    const Case cases[] = {
        {5, 2, 1987},
        {1, 0, 397},
        {0, 1, 1},
        {2, 3, 793},
        {10000000, 0, -324967296},  // 3970000000 wraps around
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((Entity{c.idx, c.generationId, nullptr}.ToString()));
        EXPECT_EQ((Entity{c.idx, c.generationId, &a}.GetHashCode()), c.hash);
        EXPECT_EQ((Entity{c.idx, c.generationId, &a}), (Entity{c.idx, c.generationId, &b}));
    }
    // The first two handles differ just in their world and collapse into one element; the third
    // has another generation and stays separate.
    std::unordered_set<Entity> set{Entity{5, 2, &a}, Entity{5, 2, &b}, Entity{5, 3, &a}};
    EXPECT_EQ(set.size(), 2U);
}

TEST(Entity, TextFormHasNoPadding) {
    EXPECT_EQ((Entity{12, 0, nullptr}.ToString()), "Entity 12, 0");
    EXPECT_EQ((Entity{-3, 40, nullptr}.ToString()), "Entity -3, 40");
}

TEST(Entity, LifecycleValidAfterCreateInvalidAfterDestroyAndSlotReuse) {
    World world;
    const Entity a = world.NewEntity();
    EXPECT_EQ(a, (Entity{0, 0, nullptr}));
    EXPECT_EQ(world.NewEntity(), (Entity{1, 0, nullptr}));
    EXPECT_TRUE(a.IsAlive());

    a.Destroy();
    EXPECT_FALSE(a.IsAlive());
    // The stale handle no longer matches its slot, so this call must leave the free list alone; a
    // slot listed twice could be handed out to two entities.
    a.Destroy();
    EXPECT_EQ(world.freeEntityCount(), 1) << "a second destroy frees nothing";

    const Entity b = world.NewEntity();
    EXPECT_EQ(b, (Entity{0, 1, nullptr}));
    EXPECT_TRUE(b.IsAlive());
    EXPECT_FALSE(a.IsAlive());
    EXPECT_NE(a, b);
}

TEST(Entity, FreedSlotsAreReusedMostRecentlyDestroyedFirst) {
    World world;
    const Entity a = world.NewEntity();
    world.NewEntity();
    const Entity c = world.NewEntity();
    a.Destroy();
    c.Destroy();
    // Slot 2 was freed last and comes back first, then slot 0, both in generation 1. With no free
    // slot left, the next entity opens slot 3 at generation 0.
    EXPECT_EQ(world.NewEntity(), (Entity{2, 1, nullptr}));
    EXPECT_EQ(world.NewEntity(), (Entity{0, 1, nullptr}));
    EXPECT_EQ(world.NewEntity(), (Entity{3, 0, nullptr}));
}

TEST(Entity, HandlesForwardToTheirWorld) {
    World world;
    const Entity e = world.NewEntity();
    const Entity copy = e;
    auto& added = e.AddComponent<Health>();
    added.value = 7;
    EXPECT_EQ(&copy.AddComponent<Health>(), &added) << "a second add returns the same component";
    EXPECT_EQ(&copy.GetComponent<Health>(), &added);
    EXPECT_EQ(copy.GetComponent<Health>().value, 7);
    EXPECT_TRUE(copy.HasComponent<Health>());
    copy.RemoveComponent<Health>();
    EXPECT_FALSE(e.HasComponent<Health>());
    e.RemoveComponent<Health>();
    EXPECT_FALSE(e.HasComponent<Health>());
}

TEST(Entity, RemoveAllComponentsKeepsTheEntityAlive) {
    World world;
    const Entity e = world.NewEntity();
    e.AddComponent<Health>();
    e.SetName("named");
    e.RemoveAllComponents();
    EXPECT_TRUE(e.IsAlive());
    EXPECT_FALSE(e.HasComponent<Health>());
    EXPECT_FALSE(e.HasComponent<ZeltoEcsIntegration::DebugNameComp>());
}

TEST(Entity, SetNameTwiceKeepsOneComponentWithTheSecondName) {
    World world;
    const Entity e = world.NewEntity();
    e.SetName("first");
    // Keeps the address so that the second SetName can be shown to overwrite the name in place
    // instead of adding another component.
    auto* named = &e.GetComponent<ZeltoEcsIntegration::DebugNameComp>();
    e.SetName("second");
    EXPECT_EQ(&e.GetComponent<ZeltoEcsIntegration::DebugNameComp>(), named);
    EXPECT_EQ(named->name, "second");
    EXPECT_EQ(world.entitiesData[e.idx].components.numberOfItems, 1);
}

#ifndef NDEBUG
TEST(Entity, OperationsOnAHandleWithoutAWorldAreRefused) {
    // Both null forms are tried because they hold different numbers and share just the missing
    // world.
    for (const Entity handle : {Entity::Null, Entity{}}) {
        SCOPED_TRACE(handle.ToString());
        EXPECT_THROW(handle.AddComponent<Health>(), TestSupport::AssertionFailure);
        EXPECT_THROW((void)handle.GetComponent<Health>(), TestSupport::AssertionFailure);
        EXPECT_THROW((void)handle.HasComponent<Health>(), TestSupport::AssertionFailure);
        EXPECT_THROW(handle.RemoveComponent<Health>(), TestSupport::AssertionFailure);
        EXPECT_THROW(handle.RemoveAllComponents(), TestSupport::AssertionFailure);
        EXPECT_THROW(handle.Destroy(), TestSupport::AssertionFailure);
        EXPECT_THROW(handle.SetName("name"), TestSupport::AssertionFailure);
    }
}
#endif

}  // namespace
}  // namespace Zelto::Ecs
