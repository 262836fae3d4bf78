/*
 * Tests a weighted random bag that draws without replacement: each cycle hands out every element
 * as often as its count, then the bag refills. Peek sets one drawn element aside for the next
 * PickRandom, and Reset refills the bag without losing it. Draws come from the engine's shared
 * random generator, so a test that depends on a sequence seeds it first.
 */
#include "lib/structures/zel_bucket.h"

#include "engine/core/random.h"
#include "tests/support/assertion_failure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ::testing::UnorderedElementsAre;

// Draws count elements in order, refilling across cycles as needed; the bucket keeps its state
// between calls.
std::vector<std::string> Draw(ZelBucket<std::string>& bucket, int count) {
    std::vector<std::string> drawn;
    for (int i = 0; i < count; ++i) {
        drawn.push_back(bucket.PickRandom());
    }
    return drawn;
}

TEST(ZelBucket, EveryCycleDrawsEachElementAsOftenAsItsCount) {
    Engine::Random::InitState(42);
    ZelBucket<std::string> bucket;
    bucket.Add("a", 2);
    bucket.Add("b", 1);
    for (int cycle = 0; cycle < 20; ++cycle) {
        SCOPED_TRACE(cycle);
        // Three draws match the total count of 2 + 1, so each pass covers exactly one cycle.
        EXPECT_THAT(Draw(bucket, 3), UnorderedElementsAre("a", "a", "b"));
    }
}

TEST(ZelBucket, ASeededGeneratorGivesTheSameDraws) {
    const auto run = [] {
        Engine::Random::InitState(7);
        ZelBucket<std::string> bucket;
        bucket.Add("a", 3);
        bucket.Add("b", 2);
        bucket.Add("c", 1);
        // Twelve draws make two cycles of 3 + 2 + 1, so the refill is covered by the comparison
        // too.
        return Draw(bucket, 12);
    };
    const std::vector<std::string> first = run();
    EXPECT_EQ(run(), first);
    // Not simply the order they were added in.
    EXPECT_NE(first, std::vector<std::string>({"a", "a", "a", "b", "b", "c", "a", "a", "a", "b", "b", "c"}));
}

TEST(ZelBucket, ACountOfZeroAddsNothing) {
    ZelBucket<std::string> bucket;
    bucket.Add("never", 0);
    bucket.Add("x", 1);
    EXPECT_EQ(bucket.list.size(), 1u);
    EXPECT_EQ(bucket.PickRandom(), "x");
    EXPECT_EQ(bucket.PickRandom(), "x");
}

TEST(ZelBucket, PeekDrawsOnceAndHoldsTheDraw) {
    Engine::Random::InitState(3);
    ZelBucket<std::string> bucket;
    bucket.Add("a", 1);
    bucket.Add("b", 1);
    const std::string peeked = bucket.Peek();
    EXPECT_EQ(bucket.Peek(), peeked);
    // Two elements less the one held by Peek; the second Peek took nothing more.
    EXPECT_EQ(bucket.pickList.size(), 1u);
    EXPECT_EQ(bucket.PickRandom(), peeked);
    // The held element belonged to this cycle, so only the other one is left.
    EXPECT_NE(bucket.PickRandom(), peeked);
}

TEST(ZelBucket, ResetStartsAFullCycleAndKeepsAPeekedElement) {
    ZelBucket<std::string> bucket;
    bucket.Add("a", 2);
    bucket.Add("b", 2);
    (void)Draw(bucket, 2);
    const std::string peeked = bucket.Peek();
    // Two elements were drawn and one is held, leaving one in the bag. After Reset the held
    // element still comes first, followed by a full cycle of four, five draws in all.
    bucket.Reset();
    EXPECT_EQ(bucket.PickRandom(), peeked);
    EXPECT_THAT(Draw(bucket, 4), UnorderedElementsAre("a", "a", "b", "b"));
}

#ifndef NDEBUG
TEST(ZelBucket, DrawingFromAnEmptyBagIsAProgrammingError) {
    ZelBucket<int> bucket;
    EXPECT_THROW((void)bucket.PickRandom(), Zelto::TestSupport::AssertionFailure);
}
#endif

}  // namespace
