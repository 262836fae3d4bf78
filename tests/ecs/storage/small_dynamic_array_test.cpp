/*
 * Checks a list that keeps its first two slots inline and allocates a block only when it needs
 * more, yet reports a capacity of 64 from the start. A random run applies the same operations to
 * it and to a DynamicArray and compares everything observable after each step. The remaining tests
 * cover what that comparison cannot show: when the block is made and that it stays.
 */
#include "ecs/storage/small_dynamic_array.h"

#include "ecs/errors.h"
#include "ecs/storage/dynamic_array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace Zelto::Ecs {
namespace {

using Small = SmallDynamicArray<int, 2, 64>;

// Everything a holder can observe: count, capacity and the value of every slot below the capacity.
template <class Array>
std::vector<int> Observed(const Array& array) {
    // The array must be read as const here: indexing a non-const small list past its inline slots
    // makes the block, so observing it would change it.
    std::vector<int> seen = {array.numberOfItems, array.capacity()};
    for (int i = 0; i < array.capacity(); ++i) {
        seen.push_back(array[i]);
    }
    return seen;
}

// The record lists must be indistinguishable from the dynamic array of the same initial capacity:
// the same operations, drawn at random, leave both in the same observable state at every step.
TEST(SmallDynamicArray, BehavesExactlyLikeADynamicArrayOfTheSameInitialCapacity) {
    // The fixed seed repeats the same sequence on each run, so a reported round and step can be
    // reproduced.
    std::mt19937 random(7);
    int largestCapacity = 0;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        DynamicArray<int> reference(64);
        Small small;
        for (int step = 0; step < 1500; ++step) {
            // Starting at 1 keeps written values distinct from the 0 of an untouched slot.
            const int value = static_cast<int>(random() % 1000) + 1;
            switch (random() % 16) {
                case 0:
                    if (reference.numberOfItems > 0) {
                        reference.RemoveLast();
                        small.RemoveLast();
                    }
                    break;
                case 1:
                    if (random() % 32 == 0) {  // rarely, so that the lists also grow past 64
                        reference.numberOfItems = 0;
                        small.numberOfItems = 0;
                    }
                    break;
                case 2: {
                    // Drawn from the capacity and not the count, so writes also land in slots that
                    // have not been handed out.
                    const int i = static_cast<int>(random() % static_cast<unsigned>(reference.capacity()));
                    reference[i] = value;
                    small[i] = value;
                    break;
                }
                case 3:
                    reference.RemoveIfAll([value](int& e) { return e % 50 == value % 50; });
                    small.RemoveIfAll([value](int& e) { return e % 50 == value % 50; });
                    break;
                case 4:
                    reference.RemoveIfFirst([value](int& e) { return e % 3 == value % 3; });
                    small.RemoveIfFirst([value](int& e) { return e % 3 == value % 3; });
                    break;
                // Takes 11 of the 16 draws, so additions outweigh removals and the lists grow.
                default:
                    reference.Add() = value;
                    small.Add() = value;
                    break;
            }
            ASSERT_EQ(Observed(small), Observed(reference)) << "after step " << step;
        }
        largestCapacity = std::max(largestCapacity, reference.capacity());
    }
    // Guards the test itself: 256 takes two doublings from 64, so a run that stayed small would
    // prove too little.
    EXPECT_GE(largestCapacity, 256) << "the operations reached several growths";
}

TEST(SmallDynamicArray, ChecksTheIndexAgainstTheCapacityAndReadsUnmadeSlotsAsZero) {
    Small list;
    const Small& view = list;
    EXPECT_EQ(list.capacity(), 64);
    EXPECT_EQ(view[63], 0);
    EXPECT_FALSE(list.isSpilled()) << "a read through a const list makes nothing";
    EXPECT_THROW((void)view[64], IndexOutOfRangeError);
    EXPECT_THROW((void)list[-1], IndexOutOfRangeError);
    // Writable access beyond the two inline slots makes the block even though the item count is
    // still 0.
    list[40] = 5;
    EXPECT_TRUE(list.isSpilled());
    EXPECT_EQ(view[40], 5);
    EXPECT_EQ(list.capacity(), 64);
}

TEST(SmallDynamicArray, SpillsPastItsInlineSlotsKeepingEveryValue) {
    Small list;
    list.Add() = 1;
    list.Add() = 2;
    EXPECT_FALSE(list.isSpilled());
    list.Add() = 3;
    EXPECT_TRUE(list.isSpilled());
    list.numberOfItems = 0;
    EXPECT_EQ(list.Add(), 1) << "a slot handed out again keeps its old contents";
    EXPECT_TRUE(list.isSpilled()) << "the block stays when the count drops";

    Small moved(std::move(list));
    EXPECT_EQ(moved.numberOfItems, 1);
    // Slot 2 lies in the block and above the count of 1, so the move must carry over the block's
    // contents and not only the counted items.
    EXPECT_EQ(moved[2], 3);
    EXPECT_TRUE(moved.isSpilled());
}

}  // namespace
}  // namespace Zelto::Ecs
