/*
 * Checks how Data turns the parallel value and key arrays of SerializableData into tables and
 * back. Values and keys pair up by index, and the lists pass through in both directions as shared
 * pointers, not copies.
 */
#include "lib/data/data.h"

#include "lib/errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ZeltoLib::DataManagement {
namespace {

using ::testing::ElementsAre;

TEST(Data, BuildsTablesFromTheFileFormPairByPair) {
    SerializableData form;
    form.intValues = {1, 2};
    form.intKeys = {"a", "b", "surplus"};
    form.boolValues = {true};
    form.boolKeys = {"a"};
    SerializableData::IntList list;
    list.list->assign({4, 5});
    form.intListValues = {list};
    form.intListKeys = {"l"};

    const Data data(form);
    EXPECT_EQ(data.intTable.size(), 2u);
    // The values decide how many pairs there are: two values use "a" and "b", and the third key is
    // dropped.
    EXPECT_EQ(data.intTable.Find("surplus"), nullptr);
    // One key in two tables is two pairs.
    EXPECT_EQ(*data.intTable.Find("a"), 1);
    EXPECT_TRUE(*data.boolTable.Find("a"));
    // The list of the holder itself.
    EXPECT_EQ(data.intListTable.Find("l")->get(), list.list.get());
}

TEST(Data, RefusesAShortKeyListAndARepeatedKey) {
    SerializableData shortKeys;
    shortKeys.longValues = {1, 2};
    shortKeys.longKeys = {"a"};
    // Two values with one key leave the second value without a name, so construction throws.
    EXPECT_THROW(Data{shortKeys}, SaveDataError);

    SerializableData repeated;
    repeated.stringValues = {"x", "y"};
    repeated.stringKeys = {"k", "k"};
    EXPECT_THROW(Data{repeated}, SaveDataError);
}

TEST(Data, SerializeKeepsTableOrderAndSharesTheLists) {
    Data data;
    data.intTable.Set("b", 1);
    data.intTable.Set("a", 2);
    // The second Set of "b" overwrites 1 with 3 but keeps its first position, hence the order b,
    // a.
    data.intTable.Set("b", 3);
    auto list = std::make_shared<std::vector<float>>(std::vector<float>{0.5f});
    data.floatListTable.Set("f", list);

    const SerializableData form = data.Serialize();
    EXPECT_THAT(form.intKeys, ElementsAre("b", "a"));
    EXPECT_THAT(form.intValues, ElementsAre(3, 2));
    ASSERT_EQ(form.floatListValues.size(), 1u);
    EXPECT_EQ(form.floatListValues[0].list, list);
}

}  // namespace
}  // namespace ZeltoLib::DataManagement
