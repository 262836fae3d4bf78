#include "bench/ecs/bench_records.h"
#include "ecs/world/world.h"

#include <benchmark/benchmark.h>

#include <vector>

// Walks over 1M entities: a two-component filter, an exclusion that matches half, and the plain loops
// over a std::vector of the same structs that they are measured against.
namespace Zelto::Ecs::Bench {
namespace {

void BM_PlainLoopOverStructs(benchmark::State& state) {
    std::vector<PlainEntry> entries(static_cast<std::size_t>(state.range(0)),
                                    PlainEntry{{0, 0, 0}, {1, 2, 3}, {0}});
    while (state.KeepRunning()) {
        for (PlainEntry& e : entries) {
            Integrate(e.position, e.velocity);
        }
        benchmark::ClobberMemory();
    }
    PerEntity(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_PlainLoopOverStructs)->Arg(Million)->Arg(Million / 2)->Unit(benchmark::kMillisecond);

void BM_TwoComponentFilterWalk(benchmark::State& state) {
    World world;
    auto& filter = world.GetFilter<Filter<Position, Velocity>>();
    for (int i = 0; i < Million; ++i) {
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
    PerEntity(state, Million);
}
BENCHMARK(BM_TwoComponentFilterWalk)->Unit(benchmark::kMillisecond);

// The plain loop that skips every other entry by a flag, as the interleaved exclusion walk below does.
void BM_PlainLoopSkippingEveryOther(benchmark::State& state) {
    struct Entry {
        PlainEntry entry;
        bool frozen;
    };
    std::vector<Entry> entries(Million);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = Entry{PlainEntry{{0, 0, 0}, {1, 2, 3}, {0}}, i % 2 == 1};
    }
    while (state.KeepRunning()) {
        for (Entry& e : entries) {
            if (!e.frozen) {
                Integrate(e.entry.position, e.entry.velocity);
            }
        }
        benchmark::ClobberMemory();
    }
    PerEntity(state, Million / 2);
}
BENCHMARK(BM_PlainLoopSkippingEveryOther)->Unit(benchmark::kMillisecond);

// Half of 1M entities carry the excluded tag: every other one (their components interleave with the
// matching entities' in the pools, so the walk touches twice the memory of the matching half) or the
// second half (the matching entities' components lie together).
void BM_ExcludingFilterWalkHalfMatching(benchmark::State& state) {
    const bool interleaved = state.range(0) == 1;
    World world;
    auto& filter = world.GetFilter<Filter<Position, Velocity>::Exclude<Frozen>>();
    for (int i = 0; i < Million; ++i) {
        const Entity e = world.NewEntity();
        e.AddComponent<Position>();
        e.AddComponent<Velocity>() = {1, 2, 3};
        if (interleaved ? i % 2 == 1 : i >= Million / 2) {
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
    PerEntity(state, filter.NumberOfEntities());
}
BENCHMARK(BM_ExcludingFilterWalkHalfMatching)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Zelto::Ecs::Bench
