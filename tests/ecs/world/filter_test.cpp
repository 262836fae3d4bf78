/*
 * Checks how filters keep their rows of matching entities in step with component changes. A row
 * holds an entity handle and the cached pool slots of its included components, and a row map leads
 * from an entity index back to its row. Walking a filter takes a lock, and membership changes to
 * that filter wait until the outermost walk has ended, while component data and other filters
 * change at once. The tests change entities inside or outside a walk and then compare rows, lock
 * count and world consistency.
 */
#include "ecs/world/filter.h"

#include "ecs/errors.h"
#include "ecs/world/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace Zelto::Ecs {
namespace {

struct Pos {
    int value;
};
struct Vel {
    int value;
};
struct Frozen : IComponentIgnoreData {};

using Moving = Filter<Pos, Vel>;

// The entity joins Moving with the second add, when both components are present. Vel holds ten
// times the Pos value, so a test can tell from the number which column it read.
Entity Spawn(World& world, int value) {
    const Entity e = world.NewEntity();
    e.AddComponent<Pos>().value = value;
    e.AddComponent<Vel>().value = value * 10;
    return e;
}

// Takes the untyped base so that filters with different type lists can share it.
std::vector<Entity> RowEntities(const Filter<>& filter) {
    std::vector<Entity> rows;
    for (int i = 0; i < filter.NumberOfEntities(); ++i) {
        rows.push_back(filter.GetEntity(i));
    }
    return rows;
}

// Every row holds a live entity, is mapped to itself and caches the entity's current slots.
void ExpectConsistent(Moving& filter) {
    for (int i = 0; i < filter.NumberOfEntities(); ++i) {
        const Entity e = filter.GetEntity(i);
        EXPECT_TRUE(e.IsAlive()) << e.ToString();
        EXPECT_EQ(filter.rows().RowOf(e.idx), i);
        // Compares addresses and not values, because a cached slot that went stale could still
        // hold an equal value.
        EXPECT_EQ(&filter.Get1(i), &e.GetComponent<Pos>());
        EXPECT_EQ(&filter.Get2(i), &e.GetComponent<Vel>());
    }
}

TEST(Filter, OneSharedInstancePerExactTypeAtItsPosition) {
    World world;
    auto& moving = world.GetFilter<Moving>();
    auto& excluding = world.GetFilter<Moving::Exclude<Frozen>>();
    EXPECT_EQ(&world.GetFilter<Moving>(), &moving);
    // Comparing both as the shared base pointer asks whether they are the same object, whatever
    // their static types.
    EXPECT_NE(static_cast<Filter<>*>(&excluding), static_cast<Filter<>*>(&moving));
    EXPECT_EQ(moving.filterIdx, 0);
    EXPECT_EQ(excluding.filterIdx, 1);
    EXPECT_EQ(world.filters()[1].get(), &excluding);
}

TEST(Filter, RowsCacheSlotsAndReadComponentsInPlace) {
    World world;
    auto& moving = world.GetFilter<Moving>();
    const Entity e = Spawn(world, 3);
    ASSERT_EQ(moving.NumberOfEntities(), 1);
    EXPECT_EQ(moving.GetEntity(0), e);
    EXPECT_EQ(moving.Get1(0).value, 3);
    EXPECT_EQ(moving.Get2(0).value, 30);
    moving.Get1(0).value = 4;
    EXPECT_EQ(e.GetComponent<Pos>().value, 4);
    // Column 1 is Vel, the second type of the filter, and the cached slot must equal the one the
    // world reports.
    EXPECT_EQ(moving.GetComponentIdx(0, 1), world.GetComponentIdx(e, ComponentPoolIdx<Vel>::PoolIdx()));
}

TEST(Filter, RemovingRowsMovesTheLastRowIntoTheGap) {
    struct Case {
        const char* name;
        int count;
        int removed;
        std::vector<int> remaining;  // values of the rows left, in row order
    };
    // Closing the gap moves one row instead of shifting the rest: with rows 0, 1, 2, 3 and row 1
    // removed, row 3 lands in its place, giving 0, 3, 2. After a removal, row order is therefore
    // no longer spawn order.
    const Case cases[] = {
        {"the only row", 1, 0, {}},
        {"the last of several", 3, 2, {0, 1}},
        {"a middle row", 4, 1, {0, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto& filter = world.GetFilter<Filter<Pos>>();
        std::vector<Entity> entities;
        for (int i = 0; i < c.count; ++i) {
            entities.push_back(world.NewEntity());
            entities.back().AddComponent<Pos>().value = i;
        }
        const Entity removed = entities[static_cast<std::size_t>(c.removed)];
        removed.RemoveComponent<Pos>();
        std::vector<int> values;
        for (int i = 0; i < filter.NumberOfEntities(); ++i) {
            values.push_back(filter.Get1(i).value);
            EXPECT_EQ(filter.rows().RowOf(filter.GetEntity(i).idx), i) << "the row map follows the move";
        }
        EXPECT_EQ(values, c.remaining);
        EXPECT_EQ(filter.rows().RowOf(removed.idx), -1);
    }
}

TEST(Filter, ThirtyThirdRowDoublesTheStoreAndKeepsEarlierRows) {
    World world;
    auto& moving = world.GetFilter<Moving>();
    std::vector<Entity> entities;
    for (int i = 0; i < 32; ++i) {
        entities.push_back(Spawn(world, i));
    }
    EXPECT_EQ(moving.rows().capacity(), 32);
    // The store is exactly full at 32 rows, so this one forces growth, which must carry over the
    // handles and the cached slots.
    entities.push_back(Spawn(world, 32));
    EXPECT_EQ(moving.rows().capacity(), 64);
    EXPECT_EQ(RowEntities(moving), entities);
    for (int i = 0; i < 33; ++i) {
        EXPECT_EQ(moving.Get2(i).value, i * 10);
    }
}

TEST(Filter, RowIndexIsCheckedAgainstTheCapacity) {
    World world;
    auto& moving = world.GetFilter<Moving>();
    Spawn(world, 1);
    EXPECT_THROW((void)moving.GetEntity(-1), IndexOutOfRangeError);
    EXPECT_THROW((void)moving.GetEntity(moving.rows().capacity()), IndexOutOfRangeError);
    EXPECT_THROW((void)moving.Get1(-1), IndexOutOfRangeError);
}

// Only the row capacity bounds a row index: a row past the count keeps what it last held, and a row
// never written holds the zero handle and cell 0 of each column.
TEST(Filter, RowsPastTheCountStayReadable) {
    World world;
    auto& moving = world.GetFilter<Moving::Exclude<Frozen>>();
    const Entity first = Spawn(world, 1);
    const Entity second = Spawn(world, 2);
    // The second entity leaves through the exclusion. It held the last row, so no other row has to
    // move over its old contents.
    second.AddComponent<Frozen>();
    ASSERT_EQ(moving.NumberOfEntities(), 1);
    EXPECT_EQ(moving.GetEntity(1), second) << "the vacated last row keeps its old handle";
    EXPECT_EQ(moving.GetComponentIdx(1, 1), world.GetComponentIdx(second, ComponentPoolIdx<Vel>::PoolIdx()));
    EXPECT_EQ(&moving.Get2(1), &second.GetComponent<Vel>());

    EXPECT_EQ(moving.GetEntity(7), Entity{}) << "a row never written";
    EXPECT_TRUE(moving.GetEntity(7).IsNull());
    EXPECT_FALSE(moving.GetEntity(1).IsNull());
    EXPECT_EQ(moving.GetComponentIdx(7, 0), 0);
    // An unwritten column entry is slot 0, and the first spawned entity's Pos took cell 0 of the
    // pool, so the unused row reads that live component.
    EXPECT_EQ(&moving.Get1(7), &world.GetComponentPool<Pos>().GetComponent(0));
    EXPECT_EQ(&moving.Get1(7), &first.GetComponent<Pos>());
}

TEST(Filter, EmptyWalkVisitsNothingButLocksAndUnlocks) {
    World world;
    auto& moving = world.GetFilter<Moving>();
    int visited = 0;
    for (int i : moving) {
        (void)i;
        ++visited;
    }
    EXPECT_EQ(visited, 0);
    EXPECT_EQ(moving.iteratorLock(), 0);

    // Drives the enumerator by hand to watch the lock, which is taken when the enumerator is made,
    // before the first MoveNext.
    auto enumerator = moving.GetEnumerator();
    EXPECT_EQ(moving.iteratorLock(), 1);
    EXPECT_EQ(enumerator.Current(), -1);
    EXPECT_FALSE(enumerator.MoveNext());
    enumerator.Dispose();
    enumerator.Dispose();
    EXPECT_EQ(moving.iteratorLock(), 0) << "a second Dispose unlocks nothing";
}

TEST(Filter, EnumeratorResetGoesBackBeforeTheFirstRow) {
    World world;
    auto& moving = world.GetFilter<Moving>();
    Spawn(world, 1);
    Spawn(world, 2);
    auto enumerator = moving.GetEnumerator();
    EXPECT_TRUE(enumerator.MoveNext());
    EXPECT_TRUE(enumerator.MoveNext());
    EXPECT_FALSE(enumerator.MoveNext());
    enumerator.Reset();
    EXPECT_TRUE(enumerator.MoveNext());
    EXPECT_EQ(enumerator.Current(), 0);
    EXPECT_EQ(moving.iteratorLock(), 1) << "Reset keeps the lock";
}

TEST(Filter, ChangesDuringAWalkApplyWhenItEnds) {
    struct Case {
        const char* name;
        // Runs once per visited row; may change membership and may make entities that should join.
        std::function<void(World&, Entity visited, std::vector<Entity>& joined)> body;
        int rowsAfter;
    };
    // The row counts start from three: adding one entity per visited row ends at 6, since the new
    // entities wait and are not visited themselves, while an entity that matches and is destroyed
    // within the walk leaves 3.
    const std::vector<Case> cases = {
        {"remove an included component from every row",
         [](World&, Entity e, std::vector<Entity>&) { e.RemoveComponent<Vel>(); }, 0},
        {"destroy every visited entity", [](World&, Entity e, std::vector<Entity>&) { e.Destroy(); }, 0},
        {"add a matching entity per row",
         [](World& w, Entity, std::vector<Entity>& joined) { joined.push_back(Spawn(w, 100)); }, 6},
        {"make an entity match, then destroy it",
         [](World& w, Entity, std::vector<Entity>&) { Spawn(w, 100).Destroy(); }, 3},
        {"drop the visited row and bring it back",
         [](World&, Entity e, std::vector<Entity>&) {
             // Leaving and rejoining cancel out for membership, but Vel is a newly added
             // component, so the cached slot of the row must match wherever it now lives.
             e.RemoveComponent<Vel>();
             e.AddComponent<Vel>().value = 7;
         },
         3},
        {"exclude the visited entity, then include it again",
         [](World&, Entity e, std::vector<Entity>&) {
             e.AddComponent<Frozen>();
             e.RemoveComponent<Frozen>();
         },
         3},
        {"destroy the visited entity and reuse its slot for a joining one",
         [](World& w, Entity e, std::vector<Entity>& joined) {
             e.Destroy();
             // The freed slot is handed out again, so the leaving and the joining entity share an
             // index and differ by generation. Pending changes matched by index alone would mix
             // them up.
             joined.push_back(Spawn(w, 200));
             EXPECT_EQ(joined.back().idx, e.idx);
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto& filter = world.GetFilter<Moving::Exclude<Frozen>>();
        const std::vector<Entity> initial = {Spawn(world, 1), Spawn(world, 2), Spawn(world, 3)};
        std::vector<Entity> joined;
        std::vector<Entity> visited;
        for (int i : filter) {
            visited.push_back(filter.GetEntity(i));
            EXPECT_EQ(filter.NumberOfEntities(), 3) << "rows do not move during the walk";
            c.body(world, filter.GetEntity(i), joined);
        }
        EXPECT_EQ(visited, initial) << "every row present at the start is visited once, in order";
        EXPECT_EQ(filter.NumberOfEntities(), c.rowsAfter);
        const std::vector<Entity> rows = RowEntities(filter);
        for (Entity e : joined) {
            // Counts the rows of each joined entity, since a duplicate row could hide behind a
            // correct total.
            EXPECT_EQ(std::count(rows.begin(), rows.end(), e), 1) << e.ToString() << " has one row";
        }
        ExpectConsistent(filter);
        EXPECT_NO_THROW(world.Validate());
    }
}

TEST(Filter, RowOfAnEntityDestroyedDuringTheWalkReadsResetValues) {
    World world;
    auto& moving = world.GetFilter<Moving>();
    const Entity e = Spawn(world, 5);
    for (int i : moving) {
        e.Destroy();
        // Destroying ends the entity and resets its component right away; what waits for the end
        // of the walk is the removal of the row. A loop body must therefore check IsAlive before
        // it relies on a row whose entity may have been destroyed.
        EXPECT_FALSE(moving.GetEntity(i).IsAlive()) << "the row keeps the handle as it was entered";
        EXPECT_EQ(moving.Get1(i).value, 0) << "the slot was reset at once";
    }
    EXPECT_TRUE(moving.IsEmpty());
}

TEST(Filter, NestedWalksApplyOnlyWhenTheOutermostEnds) {
    World world;
    auto& moving = world.GetFilter<Moving>();
    const Entity a = Spawn(world, 1);
    const Entity b = Spawn(world, 2);
    for (int outer : moving) {
        if (outer == 0) {
            for (int inner : moving) {
                if (inner == 1) {
                    // This happens at inner row 1 while the outer walk is still at row 0. If the
                    // end of the inner walk applied it, the outer walk would lose a row it has yet
                    // to visit.
                    b.RemoveComponent<Pos>();
                }
            }
            EXPECT_EQ(moving.NumberOfEntities(), 2) << "ending the inner walk applies nothing";
            a.RemoveComponent<Vel>();
        }
    }
    EXPECT_TRUE(moving.IsEmpty()) << "both walks' changes applied";
    EXPECT_NO_THROW(world.Validate());
}

TEST(Filter, LeavingAWalkEarlyOrByAnExceptionReleasesTheLock) {
    World world;
    auto& moving = world.GetFilter<Moving>();
    const Entity a = Spawn(world, 1);
    Spawn(world, 2);
    for (int i : moving) {
        (void)i;
        // The break skips the normal end of the walk, so the lock has to be released as the loop's
        // own objects go away, and that release must also apply the removal of this row.
        a.Destroy();
        break;
    }
    EXPECT_EQ(moving.iteratorLock(), 0);
    EXPECT_EQ(moving.NumberOfEntities(), 1);

    // Brings the filter back to two rows, so that a count of 1 after the second round again proves
    // that one removal was applied.
    const Entity c = Spawn(world, 3);
    EXPECT_THROW(
        {
            for (int i : moving) {
                (void)i;
                c.Destroy();
                throw std::runtime_error("body failed");
            }
        },
        std::runtime_error);
    EXPECT_EQ(moving.iteratorLock(), 0);
    EXPECT_EQ(moving.NumberOfEntities(), 1);
    ExpectConsistent(moving);
    EXPECT_NO_THROW(world.Validate());
}

TEST(Filter, OtherFiltersChangeAtOnceDuringAWalk) {
    World world;
    auto& moving = world.GetFilter<Moving>();
    auto& positions = world.GetFilter<Filter<Pos>>();
    const Entity e = Spawn(world, 1);
    for (int i : moving) {
        (void)i;
        e.RemoveComponent<Pos>();
        // The lock belongs to one filter: positions is not being walked and drops the row at once,
        // while moving still shows it until the loop ends.
        EXPECT_TRUE(positions.IsEmpty());
        EXPECT_EQ(moving.NumberOfEntities(), 1);
    }
    EXPECT_TRUE(moving.IsEmpty());
}

TEST(Filter, ExclusionIsRegisteredUnderItsExcludedTypeAndHasNoColumnForIt) {
    World world;
    auto& excluding = world.GetFilter<Moving::Exclude<Frozen>>();
    // Excluded types are part of the mask but get no column, so Get2 still reads Vel.
    EXPECT_EQ(excluding.filterMask.includedCompPoolIdxList,
              (std::vector<int>{ComponentPoolIdx<Pos>::PoolIdx(), ComponentPoolIdx<Vel>::PoolIdx()}));
    EXPECT_EQ(excluding.filterMask.excludedCompPoolIdxList,
              (std::vector<int>{ComponentPoolIdx<Frozen>::PoolIdx()}));
    const Entity e = Spawn(world, 1);
    e.AddComponent<Frozen>();
    EXPECT_TRUE(excluding.IsEmpty());
    e.RemoveComponent<Frozen>();
    ASSERT_EQ(excluding.NumberOfEntities(), 1) << "removing the excluded tag brings the entity in";
    EXPECT_EQ(excluding.Get2(0).value, 10);
}

}  // namespace
}  // namespace Zelto::Ecs
