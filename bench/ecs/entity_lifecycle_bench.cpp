#include "bench/ecs/bench_records.h"
#include "ecs/world/world.h"

#include <benchmark/benchmark.h>

#include <vector>

// Creating 1M entities with three components and destroying them, in a fresh world each time and in
// one reused world whose slots are recycled; the baselines fill and clear a std::vector of the structs.
namespace Zelto::Ecs::Bench {
namespace {

void CreateAndDestroy(World& world, std::vector<Entity>& entities) {
    for (Entity& e : entities) {
        e = world.NewEntity();
        e.AddComponent<Position>();
        e.AddComponent<Velocity>();
        e.AddComponent<Health>();
    }
    for (const Entity& e : entities) {
        e.Destroy();
    }
}

void BM_CreateAndDestroyInFreshWorld(benchmark::State& state) {
    std::vector<Entity> entities(Million);
    while (state.KeepRunning()) {
        World world;
        CreateAndDestroy(world, entities);
        benchmark::ClobberMemory();
    }
    PerEntity(state, Million);
}
BENCHMARK(BM_CreateAndDestroyInFreshWorld)->Unit(benchmark::kMillisecond);

void BM_PlainFillAndClearFreshVector(benchmark::State& state) {
    while (state.KeepRunning()) {
        std::vector<PlainEntry> entries;
        // Grown by pushing, not reserved: the baseline pays for its growth as a fresh world does.
        for (int i = 0; i < Million; ++i) {
            entries.push_back(PlainEntry{});  // NOLINT(performance-inefficient-vector-operation)
        }
        benchmark::DoNotOptimize(entries.data());
        entries.clear();
        benchmark::ClobberMemory();
    }
    PerEntity(state, Million);
}
BENCHMARK(BM_PlainFillAndClearFreshVector)->Unit(benchmark::kMillisecond);

void BM_CreateAndDestroyInReusedWorld(benchmark::State& state) {
    std::vector<Entity> entities(Million);
    World world;
    CreateAndDestroy(world, entities);  // every later round reuses the slots this one made
    while (state.KeepRunning()) {
        CreateAndDestroy(world, entities);
        benchmark::ClobberMemory();
    }
    PerEntity(state, Million);
}
BENCHMARK(BM_CreateAndDestroyInReusedWorld)->Unit(benchmark::kMillisecond);

void BM_PlainFillAndClearReusedVector(benchmark::State& state) {
    std::vector<PlainEntry> entries;
    entries.reserve(Million);
    while (state.KeepRunning()) {
        for (int i = 0; i < Million; ++i) {
            entries.push_back(PlainEntry{});
        }
        benchmark::DoNotOptimize(entries.data());
        entries.clear();
        benchmark::ClobberMemory();
    }
    PerEntity(state, Million);
}
BENCHMARK(BM_PlainFillAndClearReusedVector)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Zelto::Ecs::Bench
