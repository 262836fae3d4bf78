#pragma once

#include "ecs/storage/component_kinds.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

/// What the ECS benchmarks share: the three small components every workload uses (with the plain
/// struct the baselines keep in a std::vector), the entity count and the per-entity counter.
namespace Zelto::Ecs::Bench {

struct Position {
    float x, y, z;
};
struct Velocity {
    float x, y, z;
};
struct Health {
    int value;
};
/// A tag, for the exclusion walk.
struct Frozen : IComponentIgnoreData {};
/// The component added and removed under four watching filters.
struct Marked {
    int value;
};

/// The plain baseline's record: the three components side by side.
struct PlainEntry {
    Position position;
    Velocity velocity;
    Health health;
};

inline constexpr int Million = 1'000'000;
inline constexpr float Step = 0.016f;

/// Reports the time per entity beside the time per iteration.
inline void PerEntity(benchmark::State& state, int entities) {
    state.counters["per_entity"] =
        benchmark::Counter(static_cast<double>(entities),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

inline void Integrate(Position& p, const Velocity& v) {
    p.x += v.x * Step;
    p.y += v.y * Step;
    p.z += v.z * Step;
}

/// 0 to count - 1 in a fixed random order, the same in every run.
inline std::vector<int> ShuffledIndices(int count) {
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 random(12345);
    std::shuffle(order.begin(), order.end(), random);
    return order;
}

}  // namespace Zelto::Ecs::Bench
