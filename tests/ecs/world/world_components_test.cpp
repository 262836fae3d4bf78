/*
 * Checks that a world keeps its records in step as components come and go: each entity's component
 * list and mask, the slot a pool holds for the entity, the rows of the filters, and the entity's
 * own list of filters. Tests usually register filters first, because a filter does not take in
 * entities that already match, then change an entity and compare the records, often ending with
 * Validate. Several component types have reset hooks that observe or change the world in the
 * middle of a removal. Hook statics and component type indices outlive a World, so tests set the
 * former back and compare the latter relatively.
 */
#include "ecs/errors.h"
#include "ecs/world/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Zelto::Ecs {
namespace {

struct A {
    int value;
};
struct B {
    int value;
};
struct C {
    int value;
};
struct D {
    int value;
};
// Deriving from IComponentIgnoreData makes the pool keep one record for all entities, so the type
// can mark an entity but not store anything per entity.
struct Marker : IComponentIgnoreData {};

// Records the order of reset hooks and what the world looked like when they ran.
struct Tracked : IComponentCustomReset<Tracked> {
    // Null switches logging off. The vector belongs to the running test, which has to reset the
    // pointer before the vector goes out of scope.
    static inline std::vector<std::string>* log = nullptr;
    static void CustomReset(Tracked& c) {
        if (log != nullptr) {
            log->push_back("reset " + std::to_string(c.id));
        }
        // Cleared only after logging, otherwise the entry would read "reset 0" whatever the
        // component held.
        c.id = 0;
    }
    int id;
};

// A row number by itself does not prove membership. It must lie between 0 and NumberOfEntities() -
// 1, and the entity in that row must equal e, so a number left over from an earlier membership
// does not count.
bool InFilter(const Filter<>& filter, Entity e) {
    const int row = filter.rows().RowOf(e.idx);
    return row >= 0 && row < filter.NumberOfEntities() && filter.GetEntity(row) == e;
}

// Copies the filter indices in the order the list holds them, reading no further than
// numberOfItems. Tests that care about the order compare the result directly, others sort it
// first.
std::vector<int> HeldFilters(World& world, Entity e) {
    std::vector<int> held;
    const auto& list = world.FilterIdxListOf(e.idx);
    for (int i = 0; i < list.numberOfItems; ++i) {
        held.push_back(list[i]);
    }
    return held;
}

TEST(WorldComponents, AddingTwiceReturnsTheSameComponentUntouched) {
    World world;
    const Entity e = world.NewEntity();
    // Has to exist before the first add, since a filter made later would stay empty and could not
    // show whether the second add was reported.
    auto& filter = world.GetFilter<Filter<A>>();
    A& first = e.AddComponent<A>();
    first.value = 5;
    A& second = e.AddComponent<A>();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.value, 5);
    EXPECT_EQ(filter.NumberOfEntities(), 1) << "no filter sees a second addition";
    EXPECT_EQ(world.entitiesData[e.idx].components.numberOfItems, 1);
}

TEST(WorldComponents, TagComponentsShareOneRecordButEachEntityJoinsFilters) {
    World world;
    auto& filter = world.GetFilter<Filter<Marker, A>>();
    const Entity e1 = world.NewEntity();
    const Entity e2 = world.NewEntity();
    for (Entity e : {e1, e2}) {
        e.AddComponent<A>();
        // The entity has A already, so it is the tag that completes <Marker, A> and brings the
        // entity into the filter. Sharing one record must not make the second entity's addition
        // look like a repeated one.
        e.AddComponent<Marker>();
    }
    EXPECT_EQ(&e1.GetComponent<Marker>(), &e2.GetComponent<Marker>());
    EXPECT_EQ(world.GetComponentIdx(e1, ComponentPoolIdx<Marker>::PoolIdx()), 0);
    EXPECT_EQ(filter.NumberOfEntities(), 2);
    EXPECT_EQ(filter.GetComponentIdx(0, 0), -1) << "a tag column caches -1";
    EXPECT_EQ(&filter.Get1(0), &filter.Get1(1));
    EXPECT_EQ(&filter.Get1(0), &e1.GetComponent<Marker>());
    EXPECT_TRUE(world.IsDataIgnored(ComponentPoolIdx<Marker>::PoolIdx()));
}

TEST(WorldComponents, PoolsAreMadeOnFirstNeedOncePerWorld) {
    World world;
    World other;
    world.GetFilter<Filter<B>>();
    auto* fromFilter = world.componentPools().Find(ComponentPoolIdx<B>::PoolIdx());
    ASSERT_NE(fromFilter, nullptr) << "a filter makes the pools of its included types";
    world.NewEntity().AddComponent<B>();
    EXPECT_EQ(&world.GetComponentPool<B>(), fromFilter) << "the add used the pool the filter made";
    // Pools belong to their world: the type index is the same in both worlds, but it leads to a
    // different pool object in each.
    EXPECT_NE(&other.GetComponentPool<B>(), &world.GetComponentPool<B>());

    other.NewEntity().AddComponent<D>();
    auto* fromAdd = other.componentPools().Find(ComponentPoolIdx<D>::PoolIdx());
    ASSERT_NE(fromAdd, nullptr);
    other.GetFilter<Filter<D>>();
    EXPECT_EQ(&other.GetComponentPool<D>(), fromAdd) << "a later filter uses the pool the add made";
}

TEST(WorldComponents, ReadingATypeWithoutPoolFailsAndCreatesNothing) {
    struct NeverPooled {
        int value;
    };
    World world;
    const Entity e = world.NewEntity();
    EXPECT_FALSE(e.HasComponent<NeverPooled>());
    // Asking for the index gives the type a number without making a pool, which is why Find can
    // still return null for it.
    const int idx = ComponentPoolIdx<NeverPooled>::PoolIdx();
    EXPECT_EQ(world.componentPools().Find(idx), nullptr) << "HasComponent creates no pool";
    EXPECT_THROW(e.GetComponent<NeverPooled>(), MissingKeyError);
    EXPECT_EQ(world.componentPools().Find(idx), nullptr);
    EXPECT_THROW((void)world.IsDataIgnored(idx), MissingKeyError);
}

TEST(WorldComponents, ReadingARemovedComponentGivesAZeroedPlaceholder) {
    World world;
    const Entity e = world.NewEntity();
    e.AddComponent<A>().value = 4;
    e.RemoveComponent<A>();
    // The pool remains after its component is removed, so reading the absent component yields a
    // placeholder. Without a pool the same call throws MissingKeyError.
    A& absent = e.GetComponent<A>();
    EXPECT_EQ(absent.value, 0);
    absent.value = 9;
    EXPECT_EQ(e.GetComponent<A>().value, 0) << "a write to the placeholder is lost";
    // A new component must start at 0, showing neither the 4 from the removed component nor the 9
    // written to the placeholder.
    EXPECT_EQ(world.NewEntity().AddComponent<A>().value, 0);
}

TEST(WorldComponents, ComponentsAreFoundAfterSwapRemovalAndSlotsAreReusedLastFreedFirst) {
    World world;
    const Entity e = world.NewEntity();
    e.AddComponent<A>().value = 1;
    e.AddComponent<B>().value = 2;
    e.AddComponent<C>().value = 3;
    e.RemoveComponent<A>();  // C moves into position 0
    // The list went from A, B, C to C, B. A lookup that still went by C's old position 2 would
    // read past the two remaining entries.
    EXPECT_EQ(e.GetComponent<C>().value, 3);
    EXPECT_EQ(e.GetComponent<B>().value, 2);

    const Entity first = world.NewEntity();
    const Entity second = world.NewEntity();
    first.AddComponent<B>();
    // Read before the removal, because afterwards the pool answers -1 for this entity.
    const int freedSlot = world.GetComponentIdx(first, ComponentPoolIdx<B>::PoolIdx());
    first.RemoveComponent<B>();
    second.AddComponent<B>();
    EXPECT_EQ(world.GetComponentIdx(second, ComponentPoolIdx<B>::PoolIdx()), freedSlot);
    EXPECT_EQ(second.GetComponent<B>().value, 0) << "the reused slot holds what the reset left";
}

TEST(WorldComponents, ReferencesSurvivePoolGrowth) {
    World world;
    std::vector<A*> refs;
    std::vector<Entity> entities;
    // Each reference is kept from the moment of its addition. If growing the pool moved its
    // components, the early references would dangle and their addresses would no longer match what
    // GetComponent returns.
    for (int i = 0; i < 200; ++i) {
        const Entity e = world.NewEntity();
        A& a = e.AddComponent<A>();
        a.value = i;
        refs.push_back(&a);
        entities.push_back(e);
    }
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(&entities[static_cast<std::size_t>(i)].GetComponent<A>(),
                  refs[static_cast<std::size_t>(i)]);
        EXPECT_EQ(refs[static_cast<std::size_t>(i)]->value, i);
    }
}

// Membership after one change, over a set of filters that exist before the entity gets components.
TEST(WorldComponents, FilterMembershipFollowsEveryChange) {
    // One row of the table: setUp gives the entity its starting components and change is the
    // single step under test. The columns of expected must stay in the order in which the loop
    // below makes the filters, since both are read with the same index.
    struct Case {
        const char* name;
        std::function<void(Entity)> setUp;
        std::function<void(Entity)> change;
        // Membership of: <A>, <A,B>, <A>::Exclude<C>, <B>::Exclude<A,D>, <C,D>
        std::vector<bool> expected;
    };
    const std::vector<Case> cases = {
        {"add the last missing include",
         [](Entity e) { e.AddComponent<A>(); },
         [](Entity e) { e.AddComponent<B>(); },
         {true, true, true, false, false}},
        {"add an excluded type",
         [](Entity e) {
             // With A and B the entity is in the first three filters. Adding C ends its membership
             // of <A>::Exclude<C>, so an addition can also take an entity out; <C, D> still lacks
             // D.
             e.AddComponent<A>();
             e.AddComponent<B>();
         },
         [](Entity e) { e.AddComponent<C>(); },
         {true, true, false, false, false}},
        {"remove an excluded type",
         [](Entity e) {
             // A keeps the entity out of <B>::Exclude<A, D>. Removing it lets the entity join
             // there, so a removal can also bring an entity in.
             e.AddComponent<B>();
             e.AddComponent<A>();
         },
         [](Entity e) { e.RemoveComponent<A>(); },
         {false, false, false, true, false}},
        {"remove the second of two excluded types",
         [](Entity e) {
             // D alone is enough to keep the entity out of <B>::Exclude<A, D>, so taking A away
             // must not let it in. A check that looked only at the removed type would get this
             // wrong.
             e.AddComponent<B>();
             e.AddComponent<D>();
             e.AddComponent<A>();
         },
         [](Entity e) { e.RemoveComponent<A>(); },
         {false, false, false, false, false}},
        {"remove an included type",
         [](Entity e) {
             e.AddComponent<A>();
             e.AddComponent<B>();
         },
         [](Entity e) { e.RemoveComponent<B>(); },
         {true, false, true, false, false}},
        {"add a type no filter includes",
         [](Entity e) { e.AddComponent<A>(); },
         [](Entity e) { e.AddComponent<Marker>(); },
         {true, false, true, false, false}},
        {"destroy",
         [](Entity e) {
             e.AddComponent<C>();
             e.AddComponent<D>();
         },
         [](Entity e) { e.Destroy(); },
         {false, false, false, false, false}},
        {"remove all components",
         [](Entity e) {
             e.AddComponent<A>();
             e.AddComponent<B>();
         },
         [](Entity e) { e.RemoveAllComponents(); },
         {false, false, false, false, false}},
        {"remove a type the entity lacks",
         [](Entity e) {
             // C and D satisfy <C, D>. Removing the A that the entity never had must leave that
             // membership as it is.
             e.AddComponent<C>();
             e.AddComponent<D>();
         },
         [](Entity e) { e.RemoveComponent<A>(); },
         {false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        std::vector<Filter<>*> filters = {
            &world.GetFilter<Filter<A>>(),
            &world.GetFilter<Filter<A, B>>(),
            &world.GetFilter<Filter<A>::Exclude<C>>(),
            &world.GetFilter<Filter<B>::Exclude<A, D>>(),
            &world.GetFilter<Filter<C, D>>(),
        };
        const Entity e = world.NewEntity();
        world.NewEntity().AddComponent<A>();  // a bystander that must stay where it is
        c.setUp(e);
        c.change(e);
        std::vector<int> expectedHeld;
        for (std::size_t f = 0; f < filters.size(); ++f) {
            EXPECT_EQ(InFilter(*filters[f], e), c.expected[f]) << "filter " << f;
            if (c.expected[f]) {
                expectedHeld.push_back(filters[f]->filterIdx);
            }
        }
        // The list follows the order of joining and leaving, while expectedHeld ascends because
        // the filters were registered in that order. Sorting makes the two comparable, so this
        // test says nothing about the list's order.
        std::vector<int> held = HeldFilters(world, e);
        std::sort(held.begin(), held.end());
        EXPECT_EQ(held, expectedHeld) << "the entity's filter list names exactly its filters";
        // The bystander always fills one row of <A>, so the count is 2 when e is in the filter too
        // and 1 when it is not.
        EXPECT_EQ(filters[0]->NumberOfEntities(), c.expected[0] ? 2 : 1);
        EXPECT_NO_THROW(world.Validate());
    }
}

TEST(WorldComponents, LeavesHeldFiltersLastFirstAndJoinsInRegistrationOrder) {
    World world;
    // Filters a..d all hold the entity; adding C makes it fail b and d.
    auto& a = world.GetFilter<Filter<A>>();
    auto& b = world.GetFilter<Filter<A>::Exclude<C>>();
    auto& c = world.GetFilter<Filter<B>>();
    auto& d = world.GetFilter<Filter<B>::Exclude<C>>();
    auto& joinsFirst = world.GetFilter<Filter<C>>();
    auto& joinsSecond = world.GetFilter<Filter<C, A>>();
    const Entity e = world.NewEntity();
    e.AddComponent<A>();
    e.AddComponent<B>();
    // Adding A brings the entity into a and b, adding B into c and d, so the list grows in exactly
    // this order.
    EXPECT_EQ(HeldFilters(world, e), (std::vector<int>{a.filterIdx, b.filterIdx, c.filterIdx, d.filterIdx}));
    // Working from the end of the list, d goes first and then b, which leaves a, c. This order
    // holds up even if a removal fills its gap with the last entry; a forward walk that moved d
    // into b's place and then went on would miss d. The two filters that C satisfies are appended
    // afterwards, in the order they were made.
    e.AddComponent<C>();
    EXPECT_EQ(HeldFilters(world, e),
              (std::vector<int>{a.filterIdx, c.filterIdx, joinsFirst.filterIdx, joinsSecond.filterIdx}));
    EXPECT_FALSE(InFilter(b, e));
    EXPECT_FALSE(InFilter(d, e));
}

TEST(WorldComponents, ValidateNamesABrokenInvariant) {
    World world;
    world.GetFilter<Filter<A>>();
    const Entity e = world.NewEntity();
    e.AddComponent<A>();
    // Leaves the slot of a destroyed entity behind, so the intact world that has to pass next does
    // not consist of living entities only.
    world.NewEntity().Destroy();
    EXPECT_NO_THROW(world.Validate());
    // Each damage is undone before the next one is done, so a throw can only come from the latest.
    // The final check confirms that everything was put back.
    world.entitiesData[e.idx].componentMask.SetBit(ComponentPoolIdx<B>::PoolIdx());
    EXPECT_THROW(world.Validate(), std::logic_error) << "a mask bit without its component";
    world.entitiesData[e.idx].componentMask.ClearBit(ComponentPoolIdx<B>::PoolIdx());
    // Only the count changes. The filter's index stays in the list's storage, so setting the count
    // back to 1 restores the entry.
    world.FilterIdxListOf(e.idx).numberOfItems = 0;
    EXPECT_THROW(world.Validate(), std::logic_error) << "a row whose entity does not name the filter";
    world.FilterIdxListOf(e.idx).numberOfItems = 1;
    world.entitiesData[e.idx].components.numberOfItems = World::ComponentBufferSize + 1;
    EXPECT_THROW(world.Validate(), std::logic_error) << "a list counting past its capacity";
    world.entitiesData[e.idx].components.numberOfItems = 1;
    IComponentPool& pool = world.componentPools().At(ComponentPoolIdx<A>::PoolIdx());
    // Has to be read before ForgetEntity, since the pool cannot name the slot afterwards and the
    // repair below needs it.
    const int slot = pool.SlotOfEntity(e.idx);
    pool.ForgetEntity(e.idx);
    EXPECT_THROW(world.Validate(), std::logic_error) << "a held component its pool has no slot for";
    pool.SetSlotOfEntity(e.idx, slot);
    EXPECT_NO_THROW(world.Validate());
}

// The pools know each entity's slot: what one entity does to its component never shows in
// another's, also when slots and entity slots are handed out again.
TEST(WorldComponents, EachEntityFindsItsOwnSlotThroughRemovalsAndReuse) {
    World world;
    const Entity a = world.NewEntity();
    const Entity b = world.NewEntity();
    a.AddComponent<A>().value = 1;
    b.AddComponent<A>().value = 2;
    const int aSlot = world.GetComponentIdx(a, ComponentPoolIdx<A>::PoolIdx());
    const int bSlot = world.GetComponentIdx(b, ComponentPoolIdx<A>::PoolIdx());
    // Frees aSlot, which the addition to c then takes. From there on a must read as having no A,
    // although its former slot holds c's 3.
    a.RemoveComponent<A>();
    const Entity c = world.NewEntity();
    c.AddComponent<A>().value = 3;
    b.Destroy();
    const Entity d = world.NewEntity();
    // The rest depends on d reusing b's entity slot: if the pool still remembered a component slot
    // for that idx, d would appear to own an A it was never given.
    ASSERT_EQ(d.idx, b.idx);
    const int poolIdx = ComponentPoolIdx<A>::PoolIdx();
    struct Expected {
        Entity entity;
        int slot;
        int value;
    };
    for (const Expected& expected : {Expected{a, -1, 0}, Expected{c, aSlot, 3}, Expected{d, -1, 0}}) {
        SCOPED_TRACE(expected.entity.ToString());
        EXPECT_EQ(world.GetComponentIdx(expected.entity, poolIdx), expected.slot);
        EXPECT_EQ(expected.entity.GetComponent<A>().value, expected.value);
    }
    d.AddComponent<A>().value = 4;
    EXPECT_EQ(world.GetComponentIdx(d, poolIdx), bSlot) << "the slot the destroyed entity freed";
    EXPECT_EQ(c.GetComponent<A>().value, 3);
    EXPECT_NO_THROW(world.Validate());
}

TEST(WorldComponents, FilterMadeAfterMatchingEntitiesStartsEmpty) {
    World world;
    const Entity e = world.NewEntity();
    e.AddComponent<A>();
    e.AddComponent<B>();
    // Both types are already on e, and making the filter does not search the existing entities for
    // matches.
    auto& late = world.GetFilter<Filter<A, B>>();
    EXPECT_TRUE(late.IsEmpty());
    e.AddComponent<A>();
    e.AddComponent<C>();
    EXPECT_TRUE(late.IsEmpty()) << "neither a repeated add nor an unrelated type brings it in";
    // Removing and adding back an included type is a real change, so the second step tests e
    // against the filter again and lets it in.
    e.RemoveComponent<B>();
    e.AddComponent<B>();
    EXPECT_TRUE(InFilter(late, e));
}

TEST(WorldComponents, RemovalRecyclesBeforeFiltersAreToldAndDestructionAfter) {
    // The order is visible to reset hooks through the rows of a filter on the type.
    std::vector<std::string> log;
    Tracked::log = &log;
    World world;
    auto& filter = world.GetFilter<Filter<Tracked>>();
    const Entity removed = world.NewEntity();
    removed.AddComponent<Tracked>().id = 1;
    const Entity destroyed = world.NewEntity();
    destroyed.AddComponent<Tracked>().id = 2;

    removed.RemoveComponent<Tracked>();
    // One entry with the id still intact shows that the hook ran once. A second run on the same
    // record would add "reset 0", because the first one clears the id.
    EXPECT_EQ(log, (std::vector<std::string>{"reset 1"}));
    EXPECT_FALSE(InFilter(filter, removed));
    destroyed.Destroy();
    EXPECT_EQ(log, (std::vector<std::string>{"reset 1", "reset 2"}));
    EXPECT_TRUE(filter.IsEmpty());
    Tracked::log = nullptr;
}

// A reset hook that makes an entity, as a hook that releases a scene object might indirectly.
struct SpawnsOnReset : IComponentCustomReset<SpawnsOnReset> {
    static inline World* world = nullptr;
    static inline Entity spawned{};
    // Follows the world pointer unchecked, so a test must set it before a component of this type
    // is reset.
    static void CustomReset(SpawnsOnReset&) { spawned = world->NewEntity(); }
    int unused;
};

TEST(WorldComponents, DestroyEntityFreesTheSlotOnlyAfterTheResetHooks) {
    World world;
    SpawnsOnReset::world = &world;
    const Entity e = world.NewEntity();
    e.AddComponent<SpawnsOnReset>();
    e.Destroy();
    EXPECT_NE(SpawnsOnReset::spawned.idx, e.idx) << "the slot being torn down was handed out";
    // Once the destruction is over the slot is handed out again, with a generation one higher than
    // that of e. The null world does not matter here, because comparing entities leaves the world
    // out.
    EXPECT_EQ(world.NewEntity(), (Entity{e.idx, e.generationId + 1, nullptr}));
    SpawnsOnReset::world = nullptr;
}

// A reset hook that notes the slot its entity's A has while the entity is torn down (-1: none).
struct SeesA : IComponentCustomReset<SeesA> {
    static inline World* world = nullptr;
    // The hook is given only the component, so the test has to name the entity it belongs to.
    static inline Entity owner{};
    static inline std::vector<int>* seen = nullptr;
    static void CustomReset(SeesA&) {
        seen->push_back(world->GetComponentIdx(owner, ComponentPoolIdx<A>::PoolIdx()));
    }
    int unused;
};

TEST(WorldComponents, TeardownForgetsComponentsOnlyAfterEveryResetHookWhereverItStands) {
    // Without a reset hook each component goes in one step; with one, wherever it stands in the list,
    // it still finds the components handled before it.
    enum class Hook { None, First, Last };
    struct Case {
        const char* name;
        Hook hook;
        bool destroy;
    };
    const Case cases[] = {
        {"no hook, destroyed", Hook::None, true},     {"no hook, stripped", Hook::None, false},
        {"hook first, destroyed", Hook::First, true}, {"hook first, stripped", Hook::First, false},
        {"hook last, destroyed", Hook::Last, true},   {"hook last, stripped", Hook::Last, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        std::vector<int> seen;
        SeesA::world = &world;
        SeesA::seen = &seen;
        (void)world.NewEntity().AddComponent<A>();  // so that the entity's A is not in slot 0
        const Entity e = world.NewEntity();
        SeesA::owner = e;
        if (c.hook == Hook::First) {
            e.AddComponent<SeesA>();
        }
        e.AddComponent<A>().value = 5;
        e.AddComponent<B>();
        if (c.hook == Hook::Last) {
            e.AddComponent<SeesA>();
        }
        // Noted before the teardown and used twice: the hook must have found A in this slot, and
        // the next A must be given it.
        const int aSlot = world.GetComponentIdx(e, ComponentPoolIdx<A>::PoolIdx());
        if (c.destroy) {
            e.Destroy();
        } else {
            e.RemoveAllComponents();
        }
        // With a hook there must be exactly one entry, and it must be A's real slot. In the "hook
        // last" cases A stands earlier in the list, so this fails if A is forgotten as soon as it
        // is handled.
        EXPECT_EQ(seen, c.hook == Hook::None ? std::vector<int>{} : std::vector<int>{aSlot});
        // The handle is used here even after Destroy, and the answer must be -1 just as for a
        // stripped entity. In the cases without a hook the world has no SeesA pool at all, which
        // must give -1 too.
        for (const int poolIdx : {ComponentPoolIdx<A>::PoolIdx(), ComponentPoolIdx<B>::PoolIdx(),
                                  ComponentPoolIdx<SeesA>::PoolIdx()}) {
            EXPECT_EQ(world.GetComponentIdx(e, poolIdx), -1) << "type index " << poolIdx;
        }
        EXPECT_NO_THROW(world.Validate());
        // The first entity still holds its A, so aSlot is the one freed slot in that pool, whether
        // e was destroyed or only stripped.
        const Entity next = world.NewEntity();
        EXPECT_EQ(next.AddComponent<A>().value, 0);
        EXPECT_EQ(world.GetComponentIdx(next, ComponentPoolIdx<A>::PoolIdx()), aSlot)
            << "the freed slot is reused";
        // Both statics point at locals of this iteration, so they are cleared before those go out
        // of scope.
        SeesA::seen = nullptr;
        SeesA::world = nullptr;
    }
}

// A reset hook that gives its own entity more components while it is being removed, so that the
// entity's component list outgrows its record in the middle of the removal.
struct GrowsOnReset : IComponentCustomReset<GrowsOnReset> {
    static inline Entity owner{};
    static void CustomReset(GrowsOnReset&) {
        // An owner without a world means the hook is switched off. This lets a test add and set up
        // the component first and arm the hook just before the removal.
        if (owner.world != nullptr) {
            owner.AddComponent<C>().value = 3;
            owner.AddComponent<D>().value = 4;
        }
    }
    int unused;
};

TEST(WorldComponents, RemovalDropsTheRightEntryWhenTheResetHookAddsComponents) {
    // Removal by type and removal by type index must both cope with a list that changes under
    // them.
    const std::vector<std::pair<const char*, std::function<void(Entity)>>> removals = {
        {"by type", [](Entity e) { e.RemoveComponent<GrowsOnReset>(); }},
        {"by type index",
         [](Entity e) { e.world->RemoveComponent(e, ComponentPoolIdx<GrowsOnReset>::PoolIdx()); }},
    };
    for (const auto& [name, remove] : removals) {
        SCOPED_TRACE(name);
        World world;
        auto& withC = world.GetFilter<Filter<A, C>>();
        const Entity e = world.NewEntity();
        // Added first so that it stands at position 0, in front of A and B. During the removal the
        // hook appends C and D, which makes five entries, and the one to drop is still the first.
        // Dropping whatever was last before the hook ran, or working on a list from before it
        // grew, would lose one of the other four.
        e.AddComponent<GrowsOnReset>();
        e.AddComponent<A>().value = 1;
        e.AddComponent<B>().value = 2;
        GrowsOnReset::owner = e;
        remove(e);
        // Switches the hook off and drops the pointer to this iteration's world before that world
        // goes away.
        GrowsOnReset::owner = Entity{};
        EXPECT_FALSE(e.HasComponent<GrowsOnReset>());
        EXPECT_EQ(world.entitiesData[e.idx].components.numberOfItems, 4);
        EXPECT_EQ(e.GetComponent<A>().value, 1);
        EXPECT_EQ(e.GetComponent<B>().value, 2);
        EXPECT_EQ(e.GetComponent<C>().value, 3);
        EXPECT_EQ(e.GetComponent<D>().value, 4);
        // C was added from inside the hook, and the filter must have noticed it although a removal
        // was still under way.
        EXPECT_TRUE(InFilter(withC, e));
        EXPECT_NO_THROW(world.Validate());
    }
}

// A reset hook that gives its own entity a new component of its own type while the old one is
// being removed.
struct ReaddsOnReset : IComponentCustomReset<ReaddsOnReset> {
    static inline Entity owner{};
    static void CustomReset(ReaddsOnReset& c) {
        c.value = 0;
        if (owner.world != nullptr) {
            const Entity e = owner;
            // Cleared before the add, so the hook acts only once. Removing the new component later
            // finds no owner and adds nothing.
            owner = Entity{};
            e.AddComponent<ReaddsOnReset>().value = 7;
        }
    }
    int value;
};

TEST(WorldComponents, AComponentReaddedByItsOwnResetHookIsKept) {
    World world;
    const Entity e = world.NewEntity();
    e.AddComponent<ReaddsOnReset>().value = 1;
    const int oldSlot = world.GetComponentIdx(e, ComponentPoolIdx<ReaddsOnReset>::PoolIdx());
    ReaddsOnReset::owner = e;
    e.RemoveComponent<ReaddsOnReset>();
    ASSERT_TRUE(e.HasComponent<ReaddsOnReset>());
    // The old component still occupies its slot while its hook runs, so the new one has to land in
    // another. The removal must then let go of the old slot only; dropping whatever the entity now
    // holds of this type would throw away the 7.
    EXPECT_NE(world.GetComponentIdx(e, ComponentPoolIdx<ReaddsOnReset>::PoolIdx()), oldSlot);
    EXPECT_EQ(e.GetComponent<ReaddsOnReset>().value, 7);
    EXPECT_NO_THROW(world.Validate());
}

TEST(WorldComponents, FiltersHoldTheComponentReaddedByItsOwnResetHook) {
    const std::vector<std::pair<std::string, std::function<void(Entity)>>> removals = {
        {"by type", [](Entity e) { e.RemoveComponent<ReaddsOnReset>(); }},
        {"by type index",
         [](Entity e) { e.world->RemoveComponent(e, ComponentPoolIdx<ReaddsOnReset>::PoolIdx()); }},
    };
    for (const bool walked : {false, true}) {
        for (const auto& [name, remove] : removals) {
            SCOPED_TRACE(std::string(name) + (walked ? ", while the filter is walked" : ""));
            World world;
            auto& with = world.GetFilter<Filter<A, ReaddsOnReset>>();
            // The counterpart of the filter above: a removal that reported the type as gone
            // without looking at the entity again would move e from with to without, although it
            // holds the new component.
            auto& without = world.GetFilter<Filter<A>::Exclude<ReaddsOnReset>>();
            const Entity e = world.NewEntity();
            e.AddComponent<A>();
            e.AddComponent<ReaddsOnReset>().value = 1;
            ReaddsOnReset::owner = e;
            if (walked) {
                // Keeping the enumerator alive places the removal inside a walk of the filter. It
                // goes out of scope at the end of this block, so the checks below see the filter
                // after the walk has ended.
                const auto walk = with.GetEnumerator();
                remove(e);
            } else {
                remove(e);
            }
            ASSERT_TRUE(InFilter(with, e));
            EXPECT_EQ(with.NumberOfEntities(), 1);
            const int row = with.rows().RowOf(e.idx);
            // The row must lead to the new component. If the filter kept the place it noted when e
            // first joined, Get2 would still refer to the old slot.
            EXPECT_EQ(&with.Get2(row), &e.GetComponent<ReaddsOnReset>());
            EXPECT_EQ(with.Get2(row).value, 7);
            EXPECT_FALSE(InFilter(without, e));
            EXPECT_EQ(HeldFilters(world, e), std::vector<int>{with.filterIdx});
            EXPECT_NO_THROW(world.Validate());
        }
    }
}

TEST(WorldComponents, WorldDestroyRaisesTheEventFirstAndKeepsComponentlessEntities) {
    std::vector<std::string> log;
    Tracked::log = &log;
    World world;
    const Entity bare = world.NewEntity();
    const Entity withComponent = world.NewEntity();
    withComponent.AddComponent<Tracked>().id = 3;
    world.OnDestroy.Subscribe(
        [&] { log.push_back(withComponent.IsAlive() ? "event, entity alive" : "event, entity dead"); });
    world.OnDestroy.Subscribe([&] { log.push_back("second subscriber"); });
    world.Destroy();
    // The order shows three things: the event is raised while the entities still live, subscribers
    // run in the order they subscribed, and the components are reset only after both.
    EXPECT_EQ(log, (std::vector<std::string>{"event, entity alive", "second subscriber", "reset 3"}));
    // World::Destroy passes over an entity without components, so this handle stays valid.
    EXPECT_TRUE(bare.IsAlive());
    EXPECT_FALSE(withComponent.IsAlive());
    EXPECT_NO_THROW(world.NewEntity().AddComponent<A>()) << "the world stays usable";
    Tracked::log = nullptr;
}

TEST(WorldComponents, TypeIndicesFollowFirstUseAcrossWorlds) {
    struct First {
        int v;
    };
    struct Second {
        int v;
    };
    struct Third : IComponentIgnoreData {};
    struct Later {
        int v;
    };
    static bool ranBefore = false;
    // A type gets its index once per process. When the test is repeated in the same process, the
    // types already have theirs and the counter no longer tells what they are, so only the first
    // run can check this.
    if (std::exchange(ranBefore, true)) {
        GTEST_SKIP() << "the types' first use was in an earlier repetition";
    }
    // Other tests may have used up indices already, so the checks count from here. If the counter
    // stands at 7, First, Second and Third get 7, 8 and 9.
    const int before = ComponentPoolIdxCounter::componentCounter;
    World world;
    // Making the filter hands out the indices, included types before excluded ones. The PoolIdx
    // calls below merely read them, so their own order does not affect the result.
    world.GetFilter<Filter<First, Second>::Exclude<Third>>();
    EXPECT_EQ(ComponentPoolIdx<First>::PoolIdx(), before);
    EXPECT_EQ(ComponentPoolIdx<Second>::PoolIdx(), before + 1);
    EXPECT_EQ(ComponentPoolIdx<Third>::PoolIdx(), before + 2);
    EXPECT_NE(world.componentPools().Find(before), nullptr);
    EXPECT_NE(world.componentPools().Find(before + 1), nullptr);
    EXPECT_EQ(world.componentPools().Find(before + 2), nullptr) << "an excluded type gets no pool";

    World next;
    // A new world starts without pools, but the type indices carry on: Later gets the number after
    // Third, not 0.
    EXPECT_EQ(next.componentPools().count(), 0);
    next.NewEntity().AddComponent<Later>();
    EXPECT_EQ(ComponentPoolIdx<Later>::PoolIdx(), before + 3);
    EXPECT_NE(next.componentPools().Find(before + 3), nullptr);
}

}  // namespace
}  // namespace Zelto::Ecs
