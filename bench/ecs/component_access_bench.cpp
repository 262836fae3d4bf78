/*
 * Times single-entity component work in the ECS against hand-written vector versions of the same
 * work. The lookup pair sums one velocity field over a million entities in the same shuffled
 * order; the other pair adds and removes Marked on 100,000 entities while four membership sets are
 * kept up to date. Setup stays outside the timed loops, and each benchmark reports its time per
 * entity so that the pairs can be compared.
 */
#include "bench/ecs/bench_records.h"
#include "ecs/world/world.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

// Component access one entity at a time: reading a component of a random live entity, and adding and
// removing a component that four filters watch. Each beside a plain baseline in std::vectors.
namespace Zelto::Ecs::Bench {
namespace {

void BM_GetComponentOfRandomEntity(benchmark::State& state) {
    World world;
    std::vector<Entity> entities;
    entities.reserve(Million);
    for (int i = 0; i < Million; ++i) {
        const Entity e = world.NewEntity();
        e.AddComponent<Position>();
        // The same y as in the plain baseline's entries, so both lookups add up equal values.
        e.AddComponent<Velocity>().y = 1;
        e.AddComponent<Health>();
        entities.push_back(e);
    }
    std::vector<Entity> order;
    order.reserve(Million);
    // The handles are copied out in shuffled order beforehand, so the timed loop reads them in
    // sequence and the random jumps fall on the component access alone.
    for (int i : ShuffledIndices(Million)) {
        order.push_back(entities[static_cast<std::size_t>(i)]);
    }
    float sum = 0;
    while (state.KeepRunning()) {
        for (const Entity& e : order) {
            sum += e.GetComponent<Velocity>().y;
        }
        // Without a use of the sum the compiler could drop the loop that computes it.
        benchmark::DoNotOptimize(sum);
    }
    PerEntity(state, Million);
}
BENCHMARK(BM_GetComponentOfRandomEntity)->Unit(benchmark::kMillisecond);

void BM_PlainRandomLookup(benchmark::State& state) {
    std::vector<PlainEntry> entries(Million, PlainEntry{{0, 0, 0}, {0, 1, 0}, {0}});
    const std::vector<int> order = ShuffledIndices(Million);
    float sum = 0;
    while (state.KeepRunning()) {
        // The shuffle has a fixed seed, so this visits the same sequence of indices as the ECS
        // walk.
        for (int i : order) {
            sum += entries[static_cast<std::size_t>(i)].velocity.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    PerEntity(state, Million);
}
BENCHMARK(BM_PlainRandomLookup)->Unit(benchmark::kMillisecond);

constexpr int WatchedEntities = 100'000;

// Four filters watch Marked: three include it and one excludes it, so each add and each remove moves
// the entity out of one and into three (or back).
void BM_AddAndRemoveWithFourFiltersWatching(benchmark::State& state) {
    World world;
    // The filters are requested before any entity exists, so filling the world already passes
    // through them and no filter has to be built inside the timed loop.
    world.GetFilter<Filter<Marked>>();
    world.GetFilter<Filter<Position, Marked>>();
    world.GetFilter<Filter<Position>::Exclude<Marked>>();
    world.GetFilter<Filter<Position, Velocity, Marked>>();
    std::vector<Entity> entities;
    entities.reserve(WatchedEntities);
    for (int i = 0; i < WatchedEntities; ++i) {
        entities.push_back(world.NewEntity());
        entities.back().AddComponent<Position>();
        entities.back().AddComponent<Velocity>();
    }
    // Each iteration ends with Marked removed from every entity, which is the state the next one
    // starts from.
    while (state.KeepRunning()) {
        for (const Entity& e : entities) {
            e.AddComponent<Marked>().value = 1;
        }
        for (const Entity& e : entities) {
            e.RemoveComponent<Marked>();
        }
    }
    // The time per entity therefore covers one add and one remove together.
    PerEntity(state, WatchedEntities);
}
BENCHMARK(BM_AddAndRemoveWithFourFiltersWatching)->Unit(benchmark::kMillisecond);

// The least bookkeeping that keeps four membership lists exact: a dense list per filter with each
// member's position, swap-removed.
class PlainMembers {
  public:
    // A position of -1 means the entity is not in the list.
    explicit PlainMembers(int entities) : position_(static_cast<std::size_t>(entities), -1) {}
    // The entity must not be in the list yet: a second insert would overwrite its position and
    // leave the first entry behind.
    void Insert(int entity) {
        position_[static_cast<std::size_t>(entity)] = static_cast<int>(members_.size());
        members_.push_back(entity);
    }
    // The entity must be present, since its position is used as an index unchecked. Erasing 4 from
    // {4, 7, 9} moves 9 into slot 0 and leaves {9, 7}. When the entity is itself the last member,
    // the move writes its own position back, so the -1 has to be stored last.
    void Erase(int entity) {
        const int at = position_[static_cast<std::size_t>(entity)];
        const int moved = members_.back();
        members_[static_cast<std::size_t>(at)] = moved;
        position_[static_cast<std::size_t>(moved)] = at;
        members_.pop_back();
        position_[static_cast<std::size_t>(entity)] = -1;
    }

  private:
    std::vector<int> members_;
    std::vector<int> position_;
};

void BM_PlainAddAndRemoveWithFourMemberLists(benchmark::State& state) {
    std::vector<Marked> marked(WatchedEntities);
    std::vector<char> hasMarked(WatchedEntities, 0);
    std::array<PlainMembers, 4> lists = {PlainMembers(WatchedEntities), PlainMembers(WatchedEntities),
                                         PlainMembers(WatchedEntities), PlainMembers(WatchedEntities)};
    // List 2 plays the filter that excludes Marked, so it starts with every entity; the other
    // three start empty, in the order of the filters above.
    for (int e = 0; e < WatchedEntities; ++e) {
        lists[2].Insert(e);
    }
    while (state.KeepRunning()) {
        for (int e = 0; e < WatchedEntities; ++e) {
            hasMarked[static_cast<std::size_t>(e)] = 1;
            marked[static_cast<std::size_t>(e)].value = 1;
            lists[2].Erase(e);
            lists[0].Insert(e);
            lists[1].Insert(e);
            lists[3].Insert(e);
        }
        // Undoes the first pass in full, so that the next iteration's Erase finds each entity in
        // list 2 again.
        for (int e = 0; e < WatchedEntities; ++e) {
            hasMarked[static_cast<std::size_t>(e)] = 0;
            marked[static_cast<std::size_t>(e)] = Marked{};
            lists[3].Erase(e);
            lists[1].Erase(e);
            lists[0].Erase(e);
            lists[2].Insert(e);
        }
        // Makes the compiler treat the stored data as read, so writes that nothing here reads back
        // are not optimised away.
        benchmark::ClobberMemory();
    }
    PerEntity(state, WatchedEntities);
}
BENCHMARK(BM_PlainAddAndRemoveWithFourMemberLists)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Zelto::Ecs::Bench
