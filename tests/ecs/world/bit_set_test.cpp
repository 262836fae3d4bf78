/*
 * Checks a set of bit numbers kept in 32-bit words that grows only when a bit is set. Reading or
 * clearing a bit beyond the last word is allowed and leaves the length alone. Two sets may differ
 * in length, so the comparisons are tested with extra words on either side, and moving is tested
 * with a short and a long set.
 */
#include "ecs/world/bit_set.h"

#include "ecs/errors.h"
#include "tests/support/assertion_failure.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace Zelto::Ecs {
namespace {

BitSet Make(std::initializer_list<int> bits) {
    BitSet set;
    for (int bit : bits) {
        set.SetBit(bit);
    }
    return set;
}

TEST(BitSet, GrowsToExactlyTheWordTheBitNeeds) {
    BitSet set;
    EXPECT_EQ(set.wordCount(), 1);
    // The upper bound 32 is the first bit outside the single word, so the loop also covers a read
    // past the end.
    for (int bit = 0; bit <= 32; ++bit) {
        EXPECT_FALSE(set.IsSet(bit)) << bit;
    }
    set.SetBit(31);
    EXPECT_EQ(set.wordCount(), 1);
    set.SetBit(32);
    EXPECT_EQ(set.wordCount(), 2);

    BitSet far;
    far.SetBit(64);
    EXPECT_EQ(far.wordCount(), 3);
    // Bit 64 sits in the third word, so the second was added along the way and must come out as
    // zeros.
    for (int bit = 32; bit < 64; ++bit) {
        EXPECT_FALSE(far.IsSet(bit)) << bit;
    }
    EXPECT_TRUE(far.IsSet(64));
}

TEST(BitSet, ClearingNeverGrowsAndKeepsTheLength) {
    BitSet set;
    // Bit 100 would need a fourth word, but a bit beyond the end is already unset, so nothing is
    // added.
    set.ClearBit(100);
    EXPECT_EQ(set.wordCount(), 1);
    set.SetBit(33);
    set.ClearBit(33);
    EXPECT_EQ(set.wordCount(), 2);
    EXPECT_FALSE(set.IsSet(33));

    set.SetAll();
    EXPECT_TRUE(set.IsSet(0));
    EXPECT_TRUE(set.IsSet(63));
    EXPECT_FALSE(set.IsSet(64)) << "SetAll covers the existing words only";
    set.ClearAll();
    EXPECT_EQ(set.wordCount(), 2);
    EXPECT_FALSE(set.IsSet(63));
    // Bit 40 falls in the second word, which ClearAll emptied but kept, so no growth is needed.
    set.SetBit(40);
    EXPECT_EQ(set.wordCount(), 2);
}

TEST(BitSet, ComparisonsAcrossWordBoundaries) {
    struct Case {
        std::initializer_list<int> first;
        std::initializer_list<int> second;
        // True when every bit of first is in second, so the empty set qualifies against {5, 70}
        // although the two share no bit.
        bool subset;
        bool anyMatching;
    };
    const Case cases[] = {
        {{0, 1, 2}, {0, 1, 2, 3}, true, true},
        {{0, 1, 2, 3}, {0, 1, 2}, false, true},
        {{0, 1, 2}, {0}, false, true},
        {{0, 1, 2}, {0, 1, 2, 33}, true, true},      // the other's extra word is not read
        {{0, 1, 2, 33}, {0, 1, 2, 3}, false, true},  // this set's extra word is not zero
        {{0, 1, 2, 33}, {0, 1, 2}, false, true},
        {{0, 1, 2, 33}, {33}, false, true},
        {{0, 1, 2, 31, 32, 64}, {33}, false, false},
        {{}, {5, 70}, true, false},
        {{70}, {70}, true, true},
        {{31}, {32}, false, false},
    };
    for (const Case& c : cases) {
        const BitSet first = Make(c.first);
        const BitSet second = Make(c.second);
        SCOPED_TRACE(testing::Message()
                     << "first has " << c.first.size() << " bits, second " << c.second.size());
        EXPECT_EQ(first.IsSubsetOf(&second), c.subset);
        EXPECT_EQ(first.AnyMatchingBits(&second), c.anyMatching);
        // Sharing a bit is symmetric, so swapping the sets must not change the answer, whichever
        // of them is longer.
        EXPECT_EQ(second.AnyMatchingBits(&first), c.anyMatching);
    }
}

TEST(BitSet, ClearedLongSetIsSubsetOfANewOne) {
    BitSet longSet = Make({70});
    longSet.ClearAll();
    const BitSet fresh;
    // The cleared set still has three words against one, so extra words may only count when they
    // are not zero.
    EXPECT_TRUE(longSet.IsSubsetOf(&fresh));
}

TEST(BitSet, ComparisonsRejectAMissingArgumentNamedOther) {
    const BitSet set = Make({1});
    for (bool subset : {true, false}) {
        try {
            if (subset) {
                (void)set.IsSubsetOf(nullptr);
            } else {
                (void)set.AnyMatchingBits(nullptr);
            }
            ADD_FAILURE() << "no error raised";
        } catch (const ArgumentNullError& e) {
            EXPECT_EQ(e.parameter, "other");
        }
    }
}

TEST(BitSet, MovingHandsOverTheWords) {
    // Bit 40 needs two words and bit 200 needs seven.
    for (const int highBit : {40, 200}) {
        SCOPED_TRACE(highBit);
        BitSet source = Make({3, highBit});
        BitSet moved(std::move(source));
        EXPECT_TRUE(moved.IsSet(3));
        EXPECT_TRUE(moved.IsSet(highBit));
        EXPECT_EQ(moved.wordCount(), (highBit >> BitSet::ByteSize) + 1);
        BitSet assigned = Make({100});
        assigned = std::move(moved);
        EXPECT_TRUE(assigned.IsSet(highBit));
        // Assignment replaces the old contents: bit 100 would still be set if the two sets were
        // merged.
        EXPECT_FALSE(assigned.IsSet(100));
        EXPECT_TRUE(assigned.IsSubsetOf(&assigned));
    }
}

#ifndef NDEBUG
TEST(BitSet, RefusesANegativeBitNumber) {
    BitSet set;
    EXPECT_THROW(set.SetBit(-1), TestSupport::AssertionFailure);
    // The refusal comes before any growth, so the set keeps its single word.
    EXPECT_EQ(set.wordCount(), 1);
}
#endif

}  // namespace
}  // namespace Zelto::Ecs
