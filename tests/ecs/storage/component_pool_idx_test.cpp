#include "ecs/storage/component_pool_idx.h"

#include <gtest/gtest.h>

#include <utility>

namespace Zelto::Ecs {
namespace {

// Types no other test touches, so their first use happens here. Indices are process-wide and the
// order in which tests run is not fixed, so only relative numbers can be checked.
struct FirstUse {};
struct SecondUse {};
struct ThirdUse {};

TEST(ComponentPoolIdx, FirstReadAssignsTheNextNumberAndLaterReadsKeepIt) {
    static bool ranBefore = false;
    if (std::exchange(ranBefore, true)) {
        GTEST_SKIP() << "the types' first use was in an earlier repetition";
    }
    const int before = ComponentPoolIdxCounter::componentCounter;
    const int first = ComponentPoolIdx<FirstUse>::PoolIdx();
    const int second = ComponentPoolIdx<SecondUse>::PoolIdx();
    const int third = ComponentPoolIdx<ThirdUse>::PoolIdx();
    EXPECT_EQ(first, before);
    EXPECT_EQ(second, before + 1);
    EXPECT_EQ(third, before + 2);
    EXPECT_EQ(ComponentPoolIdxCounter::componentCounter, before + 3);

    EXPECT_EQ(ComponentPoolIdx<SecondUse>::PoolIdx(), second);
    EXPECT_EQ(ComponentPoolIdx<FirstUse>::PoolIdx(), first);
    EXPECT_EQ(ComponentPoolIdxCounter::componentCounter, before + 3);
}

}  // namespace
}  // namespace Zelto::Ecs
