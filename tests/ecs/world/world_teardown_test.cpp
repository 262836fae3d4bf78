#include "ecs/world/world.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <map>
#include <random>
#include <span>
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

// What a reset hook tries to do to the entity it belongs to while that entity is torn down.
enum class Change { None, AddSameType, AddOtherType, AddWatchedType, RemoveOther, Strip, Destroy };

// A component whose reset hook changes its own entity, as a hook that reacts to a release might.
struct Meddler : IComponentCustomReset<Meddler> {
    static inline bool catchInHook = false;
    static inline std::vector<std::string>* refusals = nullptr;

    static void CustomReset(Meddler& c) {
        const Entity owner = c.owner;
        const Change change = c.change;
        c = Meddler{};
        if (owner.world == nullptr) {
            return;
        }
        try {
            Apply(owner, change);
        } catch (const std::logic_error& refused) {
            if (!catchInHook) {
                throw;
            }
            refusals->push_back(refused.what());
        }
    }

    static void Apply(Entity owner, Change change) {
        switch (change) {
            case Change::None:
                return;
            case Change::AddSameType:
                owner.AddComponent<Meddler>();
                return;
            case Change::AddOtherType:
                owner.AddComponent<C>().value = 9;
                return;
            case Change::AddWatchedType:
                owner.AddComponent<B>().value = 9;
                return;
            case Change::RemoveOther:
                owner.RemoveComponent<A>();
                return;
            case Change::Strip:
                owner.RemoveAllComponents();
                return;
            case Change::Destroy:
                owner.Destroy();
                return;
        }
    }

    Entity owner;
    Change change;
};

// A component whose reset hook tears down another entity, destroying or stripping it: that entity's
// teardown runs inside this one.
struct TearsDown : IComponentCustomReset<TearsDown> {
    static void CustomReset(TearsDown& c) {
        const TearsDown torn = c;
        c = TearsDown{};
        if (torn.target.world == nullptr) {
            return;
        }
        if (torn.destroy) {
            torn.target.Destroy();
        } else {
            torn.target.RemoveAllComponents();
        }
    }

    Entity target;
    bool destroy;
};

// Every row of the world's filters, as entity text, with how often it stands in each filter.
std::map<std::string, int> RowsOf(const World& world) {
    std::map<std::string, int> rows;
    for (const auto& filter : world.filters()) {
        for (int row = 0; row < filter->NumberOfEntities(); ++row) {
            ++rows[std::to_string(filter->filterIdx) + ": " + filter->GetEntity(row).ToString()];
        }
    }
    return rows;
}

bool Walks(Filter<>& filter, Entity e) {
    for (const int row : filter) {
        if (filter.GetEntity(row) == e) {
            return true;
        }
    }
    return false;
}

// One run of a table of hook changes: the choice the test varies itself, whether the world's filters
// are made before the entity, whether the hook catches its refusal; with a fresh world whose hooks'
// caught refusals are kept in `refusals`.
struct HookRun {
    bool first;
    bool filtersBefore;
    bool catchInHook;
    World& world;
    std::vector<std::string>& refusals;
    // Makes the filters that watch the entity: its own, one the hook's additions join, one they
    // leave, and the table's own last one.
    void (*makeFilters)(World&);

    void MakeFilters() const { makeFilters(world); }
};

template <class LastFilter>
void MakeWatchingFilters(World& world) {
    (void)world.GetFilter<Filter<Meddler, A>>();
    (void)world.GetFilter<Filter<A, B>>();
    (void)world.GetFilter<Filter<A>::Exclude<B>>();
    (void)world.GetFilter<LastFilter>();
}

// Runs `body` for each case and each of HookRun's choices; `firstNames` name the test's own choice
// (true, then false) in the trace.
template <class LastFilter, class Case, class Body>
void ForEachHookRun(std::span<const Case> cases, std::pair<const char*, const char*> firstNames, Body body) {
    for (const bool first : {true, false}) {
        for (const bool filtersBefore : {true, false}) {
            for (const bool catchInHook : {true, false}) {
                for (const Case& c : cases) {
                    SCOPED_TRACE(
                        std::string(first ? firstNames.first : firstNames.second) +
                        (filtersBefore ? ", held by filters" : ", filters made after") +
                        (catchInHook ? ", the hook catches the refusal" : ", the refusal propagates") +
                        ", change " + std::to_string(static_cast<int>(c.change)));
                    World world;
                    std::vector<std::string> refusals;
                    Meddler::refusals = &refusals;
                    Meddler::catchInHook = catchInHook;
                    HookRun run{first, filtersBefore, catchInHook,
                                world, refusals,      &MakeWatchingFilters<LastFilter>};
                    body(c, run);
                    Meddler::refusals = nullptr;
                }
            }
        }
    }
}

TEST(WorldTeardown, AResetHookCannotChangeTheEntityItTearsDown) {
    struct Case {
        Change change;
        const char* refused;  // the refused change, as the error names it
        // Torn down by the reset hook of another entity's component, in that entity's teardown.
        bool nested = false;
    };
    const Case changes[] = {
        {Change::AddSameType, "add a component to"},
        {Change::AddOtherType, "add a component to"},
        {Change::AddWatchedType, "add a component to"},
        {Change::RemoveOther, "remove a component from"},
        {Change::Strip, "strip"},
        {Change::Destroy, "destroy"},
        {Change::AddSameType, "add a component to", true},
        {Change::AddOtherType, "add a component to", true},
        {Change::AddWatchedType, "add a component to", true},
        {Change::RemoveOther, "remove a component from", true},
        {Change::Strip, "strip", true},
        {Change::Destroy, "destroy", true},
    };
    ForEachHookRun<Filter<Meddler>>(
        std::span<const Case>(changes), {"destroyed", "stripped"}, [](const Case& c, HookRun& run) {
            const bool destroy = run.first;
            World& world = run.world;
            if (run.filtersBefore) {
                run.MakeFilters();
            }
            // A bystander of the same shape, before and after the torn-down entity.
            const auto populate = [](Entity e) {
                e.AddComponent<A>().value = 1;
                e.AddComponent<Meddler>();
            };
            const Entity before = world.NewEntity();
            populate(before);
            const Entity e = world.NewEntity();
            populate(e);
            e.GetComponent<Meddler>() = Meddler{{}, e, c.change};
            const Entity after = world.NewEntity();
            populate(after);
            // The entity whose teardown tears `e` down in a nested row: stripped, so that it keeps its
            // slot and e's is the next to be reused.
            Entity outer = Entity::Null;
            if (c.nested) {
                outer = world.NewEntity();
                outer.AddComponent<TearsDown>() = TearsDown{{}, e, destroy};
            }
            if (!run.filtersBefore) {
                run.MakeFilters();
            }
            const std::map<std::string, int> bystanders = RowsOf(world);

            SCOPED_TRACE(c.nested ? "torn down by another entity's reset hook" : "torn down itself");
            std::string raised;
            try {
                if (c.nested) {
                    outer.RemoveAllComponents();
                } else if (destroy) {
                    e.Destroy();
                } else {
                    e.RemoveAllComponents();
                }
            } catch (const std::logic_error& error) {
                raised = error.what();
            }
            if (run.catchInHook) {
                EXPECT_EQ(raised, "") << "the teardown itself succeeds";
                ASSERT_EQ(run.refusals.size(), 1u);
            } else {
                EXPECT_TRUE(run.refusals.empty());
            }
            EXPECT_EQ(run.catchInHook ? run.refusals[0] : raised,
                      std::string("cannot ") + c.refused + " " + e.ToString() + " while it is being " +
                          (destroy ? "destroyed" : "stripped of its components") +
                          ": a reset hook may not change an entity that is being torn down");

            EXPECT_EQ(e.IsAlive(), !destroy);
            EXPECT_EQ(world.entitiesData[e.idx].components.numberOfItems, 0);
            EXPECT_EQ(world.FilterIdxListOf(e.idx).numberOfItems, 0);
            for (const int poolIdx : {ComponentPoolIdx<A>::PoolIdx(), ComponentPoolIdx<B>::PoolIdx(),
                                      ComponentPoolIdx<C>::PoolIdx(), ComponentPoolIdx<Meddler>::PoolIdx()}) {
                EXPECT_EQ(world.GetComponentIdx(e, poolIdx), -1) << "type index " << poolIdx;
            }
            std::map<std::string, int> expected = bystanders;
            for (auto it = expected.begin(); it != expected.end();) {
                it = it->first.ends_with(": " + e.ToString()) ? expected.erase(it) : std::next(it);
            }
            EXPECT_EQ(RowsOf(world), expected) << "only the bystanders' rows are left, once each";
            EXPECT_NO_THROW(world.Validate());

            // The slot's next entity of the same shape is walked by every filter it matches.
            const Entity next = destroy ? world.NewEntity() : e;
            EXPECT_EQ(next.idx, e.idx);
            next.AddComponent<A>();
            next.AddComponent<Meddler>();
            next.AddComponent<B>();
            EXPECT_TRUE(Walks(world.GetFilter<Filter<Meddler, A>>(), next));
            EXPECT_TRUE(Walks(world.GetFilter<Filter<A, B>>(), next));
            EXPECT_FALSE(Walks(world.GetFilter<Filter<A>::Exclude<B>>(), next));
            EXPECT_NO_THROW(world.Validate());
        });
}

TEST(WorldTeardown, WhileOneComponentIsRemovedItsHookMayAddButNotRemoveStripOrDestroy) {
    struct Case {
        Change change;
        const char* refused;  // the refused change as the error names it; null when it is allowed
    };
    const Case changes[] = {
        {Change::None, nullptr},
        {Change::AddSameType, nullptr},
        {Change::AddOtherType, nullptr},
        {Change::AddWatchedType, nullptr},
        {Change::RemoveOther, "remove a component from"},
        {Change::Strip, "strip"},
        {Change::Destroy, "destroy"},
    };
    ForEachHookRun<Filter<C>>(
        std::span<const Case>(changes), {"RemoveComponent<T>", "RemoveComponent by type index"},
        [](const Case& c, HookRun& run) {
            const bool typed = run.first;
            World& world = run.world;
            if (run.filtersBefore) {
                run.MakeFilters();
            }
            // The removed entry last of three: a removal of another entry in the hook would
            // move it.
            const Entity e = world.NewEntity();
            e.AddComponent<A>().value = 1;
            e.AddComponent<C>().value = 2;
            e.AddComponent<Meddler>() = Meddler{{}, e, c.change};
            if (!run.filtersBefore) {
                run.MakeFilters();
            }

            std::string raised;
            try {
                if (typed) {
                    e.RemoveComponent<Meddler>();
                } else {
                    world.RemoveComponent(e, ComponentPoolIdx<Meddler>::PoolIdx());
                }
            } catch (const std::logic_error& error) {
                raised = error.what();
            }
            if (c.refused == nullptr) {
                EXPECT_EQ(raised, "");
                EXPECT_TRUE(run.refusals.empty());
            } else {
                EXPECT_EQ(
                    run.catchInHook ? (run.refusals.empty() ? std::string("none") : run.refusals[0]) : raised,
                    std::string("cannot ") + c.refused + " " + e.ToString() +
                        " while one of its components is being removed: the reset hook may add "
                        "components to it, but not remove one, strip or destroy it");
            }

            ASSERT_TRUE(e.IsAlive());
            EXPECT_TRUE(e.HasComponent<A>());
            EXPECT_TRUE(e.HasComponent<C>());
            // Adding the C it has already hands that one over.
            EXPECT_EQ(e.GetComponent<C>().value, c.change == Change::AddOtherType ? 9 : 2);
            EXPECT_EQ(e.HasComponent<Meddler>(), c.change == Change::AddSameType);
            EXPECT_EQ(e.HasComponent<B>(), c.change == Change::AddWatchedType);
            EXPECT_EQ(world.entitiesData[e.idx].components.numberOfItems,
                      2 + (c.change == Change::AddSameType || c.change == Change::AddWatchedType));
            EXPECT_NO_THROW(world.Validate());
            EXPECT_EQ(Walks(world.GetFilter<Filter<A, B>>(), e), c.change == Change::AddWatchedType);
            // A filter made after the entity had its C holds it only once it changes.
            EXPECT_EQ(Walks(world.GetFilter<Filter<C>>(), e), run.filtersBefore);
        });
}

// A reset hook that throws for its own reasons, an error of its own for each `Which`: the teardown
// still finishes before the failure reaches the caller.
template <int Which>
struct FailsOnReset : IComponentCustomReset<FailsOnReset<Which>> {
    static void CustomReset(FailsOnReset& c) {
        if (c.fail) {
            c.fail = false;
            throw std::runtime_error("release " + std::to_string(Which) + " failed");
        }
    }
    bool fail;
};

TEST(WorldTeardown, AFailingResetHookLeavesTheEntityTornDown) {
    for (const bool destroy : {true, false}) {
        for (const bool secondFails : {false, true}) {
            SCOPED_TRACE(std::string(destroy ? "destroyed" : "stripped") +
                         (secondFails ? ", a later hook fails too" : ", one hook fails"));
            World world;
            auto& both = world.GetFilter<Filter<FailsOnReset<1>, A>>();
            const Entity e = world.NewEntity();
            e.AddComponent<FailsOnReset<1>>().fail = true;
            e.AddComponent<A>();
            e.AddComponent<Meddler>();  // a hooked component after the failing one is recycled too
            e.AddComponent<FailsOnReset<2>>().fail = secondFails;
            std::string raised;
            try {
                destroy ? e.Destroy() : e.RemoveAllComponents();
            } catch (const std::runtime_error& error) {
                raised = error.what();
            }
            EXPECT_EQ(raised, "release 1 failed") << "the first failure, in the entity's component order";
            EXPECT_EQ(e.IsAlive(), !destroy);
            EXPECT_EQ(world.entitiesData[e.idx].components.numberOfItems, 0);
            EXPECT_TRUE(both.IsEmpty());
            EXPECT_EQ(world.GetComponentIdx(e, ComponentPoolIdx<Meddler>::PoolIdx()), -1);
            EXPECT_EQ(world.GetComponentIdx(e, ComponentPoolIdx<FailsOnReset<2>>::PoolIdx()), -1);
            EXPECT_NO_THROW(world.Validate());
            EXPECT_EQ(world.freeEntityCount(), destroy ? 1 : 0);
        }
    }
}

TEST(WorldTeardown, HooksMayChangeOtherEntities) {
    World world;
    auto& withB = world.GetFilter<Filter<A, B>>();
    const Entity other = world.NewEntity();
    other.AddComponent<A>();
    struct Gives : IComponentCustomReset<Gives> {
        static void CustomReset(Gives& c) {
            if (c.to.world != nullptr && c.to.IsAlive()) {
                c.to.AddComponent<B>().value = 4;
            }
            c = Gives{};
        }
        Entity to;
    };
    const Entity e = world.NewEntity();
    e.AddComponent<A>();
    e.AddComponent<Gives>().to = other;
    e.Destroy();
    EXPECT_EQ(other.GetComponent<B>().value, 4);
    EXPECT_TRUE(Walks(withB, other));
    EXPECT_NO_THROW(world.Validate());
}

TEST(WorldTeardown, ChurnWithMeddlingHooksLeavesNoDeadRows) {
    std::mt19937 random(20240611);
    const auto draw = [&random](int below) {
        return std::uniform_int_distribution<int>(0, below - 1)(random);
    };
    World world;
    std::vector<std::string> refusals;
    Meddler::refusals = &refusals;
    auto& meddlersWithA = world.GetFilter<Filter<Meddler, A>>();
    auto& aWithB = world.GetFilter<Filter<A, B>>();
    auto& aWithoutB = world.GetFilter<Filter<A>::Exclude<B>>();
    auto& withC = world.GetFilter<Filter<C>>();
    std::vector<Entity> live;
    for (int round = 0; round < 2000; ++round) {
        Meddler::catchInHook = draw(2) == 0;
        const Entity e = world.NewEntity();
        live.push_back(e);
        if (draw(2) == 0) {
            e.AddComponent<A>();
        }
        if (draw(3) == 0) {
            e.AddComponent<B>();
        }
        if (draw(4) == 0) {
            e.AddComponent<C>();
        }
        e.AddComponent<Meddler>() = Meddler{{}, e, static_cast<Change>(draw(7))};

        // Tear down one entity in two, sometimes while a filter is walked.
        if (draw(2) == 0) {
            const std::size_t at = static_cast<std::size_t>(draw(static_cast<int>(live.size())));
            const Entity victim = live[at];
            const bool destroy = draw(2) == 0;
            Filter<>* walked = nullptr;
            switch (draw(4)) {
                case 0:
                    walked = &meddlersWithA;
                    break;
                case 1:
                    walked = &aWithB;
                    break;
                default:
                    break;
            }
            const auto tearDown = [&] {
                try {
                    destroy ? victim.Destroy() : victim.RemoveAllComponents();
                } catch (const std::logic_error&) {
                    // refused by the hook's change and not caught there
                }
            };
            if (walked != nullptr) {
                const auto walk = walked->GetEnumerator();
                tearDown();
            } else {
                tearDown();
            }
            if (destroy) {
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
            } else {
                EXPECT_EQ(world.entitiesData[victim.idx].components.numberOfItems, 0);
            }
        }
    }
    EXPECT_FALSE(refusals.empty()) << "the hooks did try";
    ASSERT_NO_THROW(world.Validate());
    int liveWithA = 0;
    for (const Entity e : live) {
        liveWithA += e.HasComponent<A>() ? 1 : 0;
    }
    EXPECT_EQ(aWithB.NumberOfEntities() + aWithoutB.NumberOfEntities(), liveWithA)
        << "one row per live entity with an A, no dead rows";
    for (Filter<>* filter : std::vector<Filter<>*>{&meddlersWithA, &aWithB, &aWithoutB, &withC}) {
        for (int row = 0; row < filter->NumberOfEntities(); ++row) {
            EXPECT_TRUE(filter->GetEntity(row).IsAlive()) << "filter " << filter->filterIdx << " row " << row;
        }
    }
    Meddler::refusals = nullptr;
}

}  // namespace
}  // namespace Zelto::Ecs
