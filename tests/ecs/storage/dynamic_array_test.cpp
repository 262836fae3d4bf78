/*
 * Covers an array that grows by adding segments, so its elements keep their addresses, and whose
 * item count is a public field separate from its capacity. Indexing is checked against the
 * capacity, so slots past the count stay readable, and Add hands out the next slot with whatever
 * it already holds. Conditional removal fills a gap with the last element, so order is not kept.
 * The last test expects assertion failures and is compiled only without NDEBUG.
 */
#include "ecs/storage/dynamic_array.h"

#include "ecs/errors.h"
#include "tests/support/assertion_failure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Zelto::Ecs {
namespace {

struct Record {
    int a;
    float b;
    std::string text;
};

// Stops at the item count, so stale values in slots above it do not enter the comparison.
std::vector<int> Elements(DynamicArray<int>& array) {
    std::vector<int> out;
    for (int i = 0; i < array.numberOfItems; ++i) {
        out.push_back(array[i]);
    }
    return out;
}

TEST(DynamicArray, NewArrayHoldsDefaultsUpToItsCapacityAndChecksTheIndexAgainstIt) {
    DynamicArray<Record> array(64);
    EXPECT_EQ(array.numberOfItems, 0);
    EXPECT_EQ(array.capacity(), 64);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(array[i].a, 0);
        EXPECT_EQ(array[i].b, 0.0f);
        EXPECT_TRUE(array[i].text.empty());
    }
    EXPECT_THROW(array[64], IndexOutOfRangeError);
    EXPECT_THROW(array[-1], IndexOutOfRangeError);
    // The throw is already asserted above; the read is repeated to inspect the index and capacity
    // that the error carries.
    try {
        array[64];
    } catch (const IndexOutOfRangeError& e) {
        EXPECT_EQ(e.index, 64);
        EXPECT_EQ(e.capacity, 64);
    }
}

TEST(DynamicArray, GrowsBySegmentWithoutMovingElements) {
    DynamicArray<Record> array(64);
    std::vector<Record*> addresses;
    for (int i = 0; i < 64; ++i) {
        Record& slot = array.Add();
        slot.a = i;
        slot.text = "element " + std::to_string(i);
        addresses.push_back(&slot);
    }
    EXPECT_EQ(array.capacity(), 64);

    // All 64 slots are taken, so this call adds a segment that doubles the capacity to 128.
    Record& slot64 = array.Add();
    EXPECT_EQ(array.capacity(), 128);
    EXPECT_EQ(array.numberOfItems, 65);
    EXPECT_EQ(&slot64, &array[64]);
    EXPECT_EQ(slot64.a, 0);  // a fresh slot of the new segment holds the default value
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(&array[i], addresses[i]) << "element " << i << " moved";
        EXPECT_EQ(array[i].a, i);
        EXPECT_EQ(array[i].text, "element " + std::to_string(i));
    }
    // A reference taken before the growth still writes into the array.
    addresses[3]->a = 333;
    EXPECT_EQ(array[3].a, 333);
    EXPECT_THROW(array[128], IndexOutOfRangeError);
}

TEST(DynamicArray, CapacityDoublesFromAnyInitialSize) {
    // Includes 1 as the smallest size and 12 as one that is not a power of two, since locating a
    // segment must work for both.
    for (int initSize : {1, 8, 12, 64, 128}) {
        SCOPED_TRACE(initSize);
        DynamicArray<int> array(initSize);
        int expectedCapacity = initSize;
        // Enough elements for five doublings: from 12, the 193 additions pass through 24, 48, 96
        // and 192 and end at a capacity of 384.
        for (int i = 0; i < initSize * 16 + 1; ++i) {
            if (i == expectedCapacity) {
                expectedCapacity *= 2;
            }
            array.Add() = i * 7;
            ASSERT_EQ(array.capacity(), expectedCapacity) << "after adding element " << i;
        }
        for (int i = 0; i < array.numberOfItems; ++i) {
            ASSERT_EQ(array[i], i * 7);
        }
        // Slots that growth has made but Add has not yet reached must read as 0.
        for (int i = array.numberOfItems; i < array.capacity(); ++i) {
            ASSERT_EQ(array[i], 0) << "unused slot " << i;
        }
        EXPECT_THROW(array[array.capacity()], IndexOutOfRangeError);
    }
}

TEST(DynamicArray, AddHandsOutAStaleSlotUnchanged) {
    struct Case {
        const char* name;
        void (*lowerCount)(DynamicArray<int>&);
        int expectedSlot;
    };
    const Case cases[] = {
        {"RemoveLast", [](DynamicArray<int>& a) { a.RemoveLast(); }, 2},
        {"Pop", [](DynamicArray<int>& a) { a.Pop(); }, 2},
        {"count lowered by hand", [](DynamicArray<int>& a) { --a.numberOfItems; }, 2},
        {"count set to 0", [](DynamicArray<int>& a) { a.numberOfItems = 0; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DynamicArray<int> array(8);
        array.Add() = 10;
        array.Add() = 11;
        array.Add() = 12;
        c.lowerCount(array);
        EXPECT_EQ(array[2], 12) << "the indexer still reads the old slot";
        int& slot = array.Add();
        EXPECT_EQ(&slot, &array[c.expectedSlot]);
        // Slot i was filled with 10 + i, and lowering the count erases nothing. With the count at
        // 2, Add returns slot 2 still holding 12; with the count at 0, it returns slot 0 holding
        // 10.
        EXPECT_EQ(slot, 10 + c.expectedSlot);
    }
}

TEST(DynamicArray, ConditionalRemovalSwapsTheLastElementIn) {
    struct Case {
        const char* name;
        std::vector<int> remove;
        // For {1, 2}: 1 matches and 4 takes its place, 4 is tested there and stays, then 2 matches
        // and 3 takes its place, leaving {4, 3}. The element swapped in must be tested too, or a
        // match could survive.
        std::vector<int> afterAll;
        std::vector<int> afterFirst;
        // Removing all tests each element exactly once, so this is 4 in each case, while removing
        // the first stops at the match.
        int callsAll;
        int callsFirst;
    };
    // Elements a, b, c, d are 1, 2, 3, 4.
    const Case cases[] = {
        {"a and b match", {1, 2}, {4, 3}, {4, 2, 3}, 4, 1},
        {"every element matches", {1, 2, 3, 4}, {}, {4, 2, 3}, 4, 1},
        {"only the last matches", {4}, {1, 2, 3}, {1, 2, 3}, 4, 4},
        {"nothing matches", {}, {1, 2, 3, 4}, {1, 2, 3, 4}, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool all : {true, false}) {
            DynamicArray<int> array(4);
            for (int v : {1, 2, 3, 4}) {
                array.Add() = v;
            }
            int calls = 0;
            auto condition = [&](int& element) {
                ++calls;
                return std::find(c.remove.begin(), c.remove.end(), element) != c.remove.end();
            };
            if (all) {
                array.RemoveIfAll(condition);
                EXPECT_EQ(Elements(array), c.afterAll);
                EXPECT_EQ(calls, c.callsAll);
            } else {
                array.RemoveIfFirst(condition);
                EXPECT_EQ(Elements(array), c.afterFirst);
                EXPECT_EQ(calls, c.callsFirst);
            }
        }
    }
}

TEST(DynamicArray, ConditionalRemovalOnAnEmptyArrayNeverCallsTheCondition) {
    DynamicArray<int> array(8);
    int calls = 0;
    // The condition returns true when called, so a stray call would also attempt a removal on the
    // empty array.
    array.RemoveIfAll([&](int&) { return ++calls > 0; });
    array.RemoveIfFirst([&](int&) { return ++calls > 0; });
    EXPECT_EQ(calls, 0);
}

TEST(DynamicArray, ConditionMayChangeTheElementsThatStay) {
    DynamicArray<int> array(8);
    for (int v : {1, 2, 3}) {
        array.Add() = v;
    }
    // The condition gets a reference and scales 1, 2, 3 to 10, 20, 30. The 30 that replaces the
    // removed 20 must be tested only once, or it would become 300.
    array.RemoveIfAll([](int& element) {
        element *= 10;
        return element == 20;
    });
    EXPECT_EQ(Elements(array), (std::vector<int>{10, 30}));
}

TEST(DynamicArray, MovedArrayKeepsItsElementsAndAddresses) {
    DynamicArray<int> source(2);
    for (int v : {1, 2, 3}) {
        source.Add() = v;
    }
    // Three elements in an array of initial size 2 have forced one growth, so the move has to hand
    // over more than the first segment. The unchanged address shows that the storage was
    // transferred, not copied.
    int* first = &source[0];
    DynamicArray<int> moved(std::move(source));
    EXPECT_EQ(&moved[0], first);
    EXPECT_EQ(Elements(moved), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(moved.capacity(), 4);
}

#ifndef NDEBUG
TEST(DynamicArray, RefusesAnArrayWithoutRoomAndTakingFromAnEmptyOne) {
    EXPECT_THROW(DynamicArray<int>(0), TestSupport::AssertionFailure);
    DynamicArray<int> array(4);
    EXPECT_THROW(array.RemoveLast(), TestSupport::AssertionFailure);
    EXPECT_THROW(array.Pop(), TestSupport::AssertionFailure);
    // The refused calls must leave the count at 0 instead of taking it to -1.
    EXPECT_EQ(array.numberOfItems, 0);
}
#endif

}  // namespace
}  // namespace Zelto::Ecs
