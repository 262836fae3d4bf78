/*
 * Times an ECS world in bulk: creating and destroying 1M entities, walking filters over them, and
 * adding and removing one component on 100,000 entities that four filters cover. What a benchmark
 * does before its KeepRunning loop is not timed, so the walks fill their world once and then pass
 * over the same entities in each iteration. The filter walks and the plain vector loop share one
 * arithmetic step, which leaves the way the components are reached as the difference between them.
 * Each benchmark finishes by reporting how many entities one iteration handled.
 */
#include "ecs/world/world.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Zelto::Ecs {
namespace {

struct Position {
    float x, y, z;
};
struct Velocity {
    float x, y, z;
};
struct Health {
    int value;
};
struct Frozen : IComponentIgnoreData {};
struct Marked {
    int value;
};

constexpr int kMillion = 1'000'000;
constexpr float kStep = 0.016f;

// Reports the time per entity next to the time per iteration.
void PerEntity(benchmark::State& state, int entities) {
    // The rate flag multiplies the count by the iterations and divides by the elapsed time; the
    // invert flag turns that into seconds per entity. With 1M entities, an iteration of 5 ms shows
    // as 5 ns.
    state.counters["per_entity"] =
        benchmark::Counter(static_cast<double>(entities),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

inline void Integrate(Position& p, const Velocity& v) {
    p.x += v.x * kStep;
    p.y += v.y * kStep;
    p.z += v.z * kStep;
}

void BM_CreateAndDestroyEntitiesWithThreeComponents(benchmark::State& state) {
    std::vector<Entity> entities(kMillion);
    while (state.KeepRunning()) {
        // Declared inside the loop, so building the world, its growth and its destruction are all
        // timed, while the vector of handles is allocated once outside.
        World world;
        for (Entity& e : entities) {
            e = world.NewEntity();
            e.AddComponent<Position>();
            e.AddComponent<Velocity>();
            e.AddComponent<Health>();
        }
        for (const Entity& e : entities) {
            e.Destroy();
        }
        benchmark::ClobberMemory();
    }
    PerEntity(state, kMillion);
}
BENCHMARK(BM_CreateAndDestroyEntitiesWithThreeComponents)->Unit(benchmark::kMillisecond);

void BM_PlainLoopOverStructs(benchmark::State& state) {
    struct Entry {
        Position position;
        Velocity velocity;
    };
    std::vector<Entry> entries(static_cast<std::size_t>(state.range(0)), Entry{{0, 0, 0}, {1, 2, 3}});
    while (state.KeepRunning()) {
        // Positions are not reset between iterations: each pass moves every entry by a further
        // (0.016, 0.032, 0.048).
        for (Entry& e : entries) {
            Integrate(e.position, e.velocity);
        }
        benchmark::ClobberMemory();
    }
    PerEntity(state, static_cast<int>(state.range(0)));
}
// The full size compares with the two-component walk, the half size with the excluding walk, which
// integrates 500,000 entities.
BENCHMARK(BM_PlainLoopOverStructs)->Arg(kMillion)->Arg(kMillion / 2)->Unit(benchmark::kMillisecond);

void BM_TwoComponentFilterWalk(benchmark::State& state) {
    World world;
    auto& filter = world.GetFilter<Filter<Position, Velocity>>();
    for (int i = 0; i < kMillion; ++i) {
        const Entity e = world.NewEntity();
        e.AddComponent<Position>();
        e.AddComponent<Velocity>() = {1, 2, 3};
    }
    while (state.KeepRunning()) {
        for (int i : filter) {
            Integrate(filter.Get1(i), filter.Get2(i));
        }
        benchmark::ClobberMemory();
    }
    PerEntity(state, kMillion);
}
BENCHMARK(BM_TwoComponentFilterWalk)->Unit(benchmark::kMillisecond);

// Half of 1M entities carry the excluded tag: every other one (their components interleave with the
// matching entities' in the pools, so the walk touches twice the memory of the matching half) or the
// second half (the matching entities' components lie together).
void BM_ExcludingFilterWalkHalfMatching(benchmark::State& state) {
    const bool interleaved = state.range(0) == 1;
    World world;
    auto& filter = world.GetFilter<Filter<Position, Velocity>::Exclude<Frozen>>();
    for (int i = 0; i < kMillion; ++i) {
        const Entity e = world.NewEntity();
        e.AddComponent<Position>();
        e.AddComponent<Velocity>() = {1, 2, 3};
        // Argument 1 tags i = 1, 3, 5 and so on; argument 0 tags i from 500,000 up. Both leave
        // 500,000 entities matching.
        if (interleaved ? i % 2 == 1 : i >= kMillion / 2) {
            e.AddComponent<Frozen>();
        }
    }
    while (state.KeepRunning()) {
        for (int i : filter) {
            Integrate(filter.Get1(i), filter.Get2(i));
        }
        benchmark::ClobberMemory();
    }
    state.SetLabel(interleaved ? "every other entity excluded" : "second half excluded");
    // Divides by the entities the filter holds, not by all those created, so the cost of skipping
    // falls on the matching ones.
    PerEntity(state, filter.NumberOfEntities());
}
BENCHMARK(BM_ExcludingFilterWalkHalfMatching)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_AddAndRemoveWithFourFiltersWatching(benchmark::State& state) {
    constexpr int kEntities = 100'000;
    World world;
    // Every entity below has Position and Velocity, so adding Marked makes it match the first,
    // second and fourth filters and stop matching the third; removing it reverses all four.
    world.GetFilter<Filter<Marked>>();
    world.GetFilter<Filter<Position, Marked>>();
    world.GetFilter<Filter<Position>::Exclude<Marked>>();
    world.GetFilter<Filter<Position, Velocity, Marked>>();
    std::vector<Entity> entities;
    entities.reserve(kEntities);
    for (int i = 0; i < kEntities; ++i) {
        entities.push_back(world.NewEntity());
        entities.back().AddComponent<Position>();
        entities.back().AddComponent<Velocity>();
    }
    while (state.KeepRunning()) {
        for (const Entity& e : entities) {
            e.AddComponent<Marked>().value = 1;
        }
        // Returns every entity to its state before the iteration, so the next round adds Marked
        // afresh. The time per entity therefore covers one add and one remove.
        for (const Entity& e : entities) {
            e.RemoveComponent<Marked>();
        }
    }
    PerEntity(state, kEntities);
}
BENCHMARK(BM_AddAndRemoveWithFourFiltersWatching)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Zelto::Ecs

BENCHMARK_MAIN();
