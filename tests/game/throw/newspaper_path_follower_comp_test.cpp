/*
 * Checks that a path follower's component slot, once freed and taken by another entity, comes back
 * with an empty path that still has its memory, so reuse needs no new allocation up to that size.
 */
#include "game/throw/newspaper_path_follower_comp.h"

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/math/vector3.h"

#include <gtest/gtest.h>

namespace ZeltoGame::Components {
namespace {

TEST(NewspaperPathFollowerComp, ASlotKeepsItsEmptiedListForItsNextUse) {
    Zelto::Ecs::World world;
    const Zelto::Ecs::Entity first = world.NewEntity();
    auto& follower = first.AddComponent<NewspaperPathFollowerComp>();
    EXPECT_TRUE(follower.path.empty());
    follower.path.assign(40, Engine::Vector3{1, 2, 3});
    follower.currentIdx = 5;
    const std::size_t capacity = follower.path.capacity();

    first.RemoveComponent<NewspaperPathFollowerComp>();
    const Zelto::Ecs::Entity second = world.NewEntity();
    const NewspaperPathFollowerComp& reused = second.AddComponent<NewspaperPathFollowerComp>();
    // Same address means same slot; without that, the capacity check would prove nothing.
    ASSERT_EQ(&reused, &follower);
    EXPECT_TRUE(reused.path.empty());
    EXPECT_EQ(reused.path.capacity(), capacity);
    // The reset hook empties the list only.
    EXPECT_EQ(reused.currentIdx, 5);
}

}  // namespace
}  // namespace ZeltoGame::Components
