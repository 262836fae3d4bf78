/*
 * Checks a growable map over non-negative int keys that gives back its empty value wherever
 * nothing is stored.
 */
#include "ecs/world/unique_id_dic.h"

#include "ecs/errors.h"

#include <gtest/gtest.h>

namespace Zelto::Ecs {
namespace {

TEST(UniqueIdDic, ReadsTheEmptyValueWhereNothingIsStored) {
    UniqueIdDic<int> map(-1, 64);
    for (int key : {0, 63, 64, 1000}) {
        EXPECT_EQ(map.Get(key), -1) << key;
    }
    EXPECT_EQ(map.count(), 64) << "reading never grows the map";

    // Writing key 100 extends the map to 101 entries, and the gap from 64 to 99 must be filled
    // with -1.
    map.Set(100) = 7;
    EXPECT_EQ(map.count(), 101);
    EXPECT_EQ(map.Get(100), 7);
    for (int key = 64; key < 100; ++key) {
        ASSERT_EQ(map.Get(key), -1) << key;
    }

    map.Set(5) = 3;
    EXPECT_EQ(map.Get(5), 3);
    map.Remove(5);
    EXPECT_EQ(map.Get(5), -1);
}

TEST(UniqueIdDic, RejectsNegativeKeysAndRemovalsBeyondTheEnd) {
    UniqueIdDic<int> map(-1, 4);
    EXPECT_THROW(map.Set(-1), IndexOutOfRangeError);
    EXPECT_THROW((void)map.Get(-1), IndexOutOfRangeError);
    EXPECT_THROW(map.Remove(-1), IndexOutOfRangeError);
    // Key 4 is one past the end: Get may read there, Remove may not.
    EXPECT_THROW(map.Remove(4), IndexOutOfRangeError);
    EXPECT_EQ(map.count(), 4);
}

}  // namespace
}  // namespace Zelto::Ecs
