/*
 * Follows one entity record's component list from its first capacity of 64, past it to 65
 * components, and on to the entity that reuses the slot. Numbered<N> supplies as many distinct
 * component types as the test needs, and index sequences add them and read them back in one call
 * each.
 */
#include "ecs/errors.h"
#include "ecs/world/world.h"

#include <gtest/gtest.h>

#include <utility>

namespace Zelto::Ecs {
namespace {

template <int N>
struct Numbered {
    int value;
};

// Stores N + 1, so Numbered<0> holds 1 and no value equals that of a zeroed component.
template <int... N>
void AddNumbered(Entity e, std::integer_sequence<int, N...>) {
    ((e.AddComponent<Numbered<N>>().value = N + 1), ...);
}

template <int... N>
bool ReadsBackNumbered(Entity e, std::integer_sequence<int, N...>) {
    return ((e.GetComponent<Numbered<N>>().value == N + 1) && ...);
}

// A record holds its first components and filters inline, but its lists still report, check and grow
// like dynamic arrays of 64 slots, and keep what they grew to for the slot's next entity.
TEST(WorldComponents, RecordListsReportTheCapacityOfSixtyFourSlotsAndGrowPastIt) {
    World world;
    const Entity e = world.NewEntity();
    const EntityData& fresh = world.entitiesData[e.idx];
    EXPECT_EQ(fresh.components.capacity(), World::ComponentBufferSize);
    EXPECT_EQ(world.FilterIdxListOf(e.idx).capacity(), World::ComponentBufferSize);
    EXPECT_EQ(fresh.components[63].poolIdx, 0) << "a slot never written reads as zero";
    EXPECT_THROW((void)fresh.components[64], IndexOutOfRangeError);
    EXPECT_THROW((void)world.FilterIdxListOf(e.idx)[-1], IndexOutOfRangeError);
    EXPECT_EQ(fresh.componentMask.wordCount(), 1);

    // Runs from 0 to 64, one type more than the 64 slots, so Numbered<64> is the one that forces
    // the growth.
    constexpr auto many = std::make_integer_sequence<int, 65>();
    AddNumbered(e, many);
    EXPECT_EQ(world.entitiesData[e.idx].components.numberOfItems, 65);
    EXPECT_EQ(world.entitiesData[e.idx].components.capacity(), 128) << "the 65th component doubled it";
    EXPECT_TRUE(ReadsBackNumbered(e, many));
    EXPECT_NO_THROW(world.Validate());

    e.Destroy();
    const Entity next = world.NewEntity();
    // The capacity kept by the slot can be seen only if the new entity took that slot.
    ASSERT_EQ(next.idx, e.idx);
    const EntityData& reused = world.entitiesData[next.idx];
    EXPECT_EQ(reused.components.numberOfItems, 0);
    EXPECT_EQ(reused.components.capacity(), 128) << "destruction empties the list, never replaces it";
    EXPECT_FALSE(next.HasComponent<Numbered<64>>());
    EXPECT_NO_THROW(world.Validate());
}

}  // namespace
}  // namespace Zelto::Ecs
