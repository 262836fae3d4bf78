/*
 * Checks the save file's text and bytes through SaveFile: what is written for given tables, what
 * is read back, and which texts are accepted or refused. Most tests build a Data or a JSON text,
 * pass it through the record framing and compare the result. Known fixture files hold the format
 * still byte for byte, while the round trips show that no value changes on its way out and in.
 * Refused texts must raise a SaveDataError whose message names the place or the reason.
 */
#include "lib/data/detail/save_file.h"

#include "lib/data/detail/record_stream.h"
#include "lib/errors.h"
#include "tests/lib/temp_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace ZeltoLib::DataManagement {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

// The order of the members is part of the format: the tests compare whole texts with this one, not
// parsed values.
constexpr const char* EmptyText =
    R"({"intValues":[],"intKeys":[],"boolValues":[],"boolKeys":[],"longValues":[],"longKeys":[],)"
    R"("stringValues":[],"stringKeys":[],"floatValues":[],"floatKeys":[],"intListValues":[],"intListKeys":[],)"
    R"("stringListValues":[],"stringListKeys":[],"floatListValues":[],"floatListKeys":[]})";

// ZELTO_FIXTURES_DIR is a macro the build has to define; it is joined here as a path.
Bytes Fixture(const char* name) {
    return Testing::ReadBytes(std::filesystem::path(ZELTO_FIXTURES_DIR) / "lib" / "data" / name);
}

// Wraps the text in valid framing, so that an error in these tests comes from the text and not
// from the stream around it.
Data ReadText(const std::string& text) {
    return SaveFile::Read(detail::EncodeRecordStream(text), "zelto.data");
}

/// The empty text with some of its arrays replaced: {{"intValues", "[1,2]"}, ...}.
std::string Text(std::initializer_list<std::pair<std::string, std::string>> members) {
    std::string text = EmptyText;
    for (const auto& [name, array] : members) {
        std::string key = "\"";
        key += name;
        key += "\":";
        // Finds the member while its array is still empty and swaps the two characters "[]" for
        // the new array. For "intValues" the key with quotes and colon is 12 characters, so 14 are
        // replaced. A name that is unknown or already filled is not found, and replace then throws
        // std::out_of_range.
        text.replace(text.find(key + "[]"), key.size() + 2, key + array);
    }
    return text;
}

Data ReadBack(const Data& data) {
    return SaveFile::Read(SaveFile::Write(data), "zelto.data");
}

TEST(SaveFile, EmptyDataIsSixteenEmptyArraysInA298ByteFile) {
    const Data empty;
    EXPECT_EQ(SaveFile::Text(empty), EmptyText);
    EXPECT_EQ(SaveFile::Text(empty).size(), 273u);
    const Bytes bytes = SaveFile::Write(empty);
    // 273 characters of text, 22 fixed bytes before the length, two bytes for the length and one
    // end byte make 298.
    ASSERT_EQ(bytes.size(), 298u);
    EXPECT_THAT(Bytes(bytes.begin(), bytes.begin() + 24),
                ElementsAre(0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00,
                            0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x91, 0x02));
    EXPECT_EQ(bytes, Fixture("empty_store.data"));
}

TEST(SaveFile, WritesAKnownSmallStoreByteForByte) {
    Data data;
    data.intTable.Set("last_unlocked_level", 0);
    data.boolTable.Set("SoundOn", true);
    data.boolTable.Set("vibration_on", true);
    const Bytes bytes = SaveFile::Write(data);
    // The arrays add 1 + 21 + 9 + 24 = 55 characters to the empty text's 273. With the 25 bytes of
    // framing that is 353.
    EXPECT_EQ(bytes.size(), 353u);
    EXPECT_EQ(bytes, Fixture("boot_store.data"));
    EXPECT_EQ(SaveFile::Text(data), Text({{"intValues", "[0]"},
                                          {"intKeys", R"(["last_unlocked_level"])"},
                                          {"boolValues", "[true,true]"},
                                          {"boolKeys", R"(["SoundOn","vibration_on"])"}}));
}

TEST(SaveFile, ReadsTheKnownSmallStore) {
    const Data data = SaveFile::Read(Fixture("boot_store.data"), "boot_store.data");
    // Fatal, because the next line dereferences the pointer, and Find gives null for a missing
    // key.
    ASSERT_NE(data.intTable.Find("last_unlocked_level"), nullptr);
    EXPECT_EQ(*data.intTable.Find("last_unlocked_level"), 0);
    ASSERT_NE(data.boolTable.Find("vibration_on"), nullptr);
    EXPECT_TRUE(*data.boolTable.Find("vibration_on"));
    EXPECT_EQ(data.boolTable.size(), 2u);
}

TEST(SaveFile, ReadsEverySeedOfTheFuzzer) {
    const std::filesystem::path corpus =
        std::filesystem::path(ZELTO_FIXTURES_DIR).parent_path() / "fuzz" / "save_file" / "corpus";
    int seeds = 0;
    for (const std::filesystem::directory_entry& seed : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(seed.path().filename().string());
        const Data data = SaveFile::Read(Testing::ReadBytes(seed.path()), "seed");
        // Compares the text before and after another write and read, not with the seed's own
        // bytes: a seed may hold a form that is accepted but written differently.
        EXPECT_EQ(SaveFile::Text(ReadBack(data)), SaveFile::Text(data));
        ++seeds;
    }
    // Without this an empty corpus directory would pass, as the loop would check nothing.
    EXPECT_GE(seeds, 5);
}

TEST(SaveFile, KeepsEveryValueKindAcrossAWriteAndARead) {
    Data data;
    data.intTable.Set("min", std::numeric_limits<std::int32_t>::min());
    data.intTable.Set("max", std::numeric_limits<std::int32_t>::max());
    data.longTable.Set("min", std::numeric_limits<std::int64_t>::min());
    data.longTable.Set("max", std::numeric_limits<std::int64_t>::max());
    // 2^53 + 1 is the first positive integer a double cannot hold. A reader that went through
    // double would return 2^53.
    data.longTable.Set("beyond double", (std::int64_t{1} << 53) + 1);
    data.boolTable.Set("yes", true);
    data.boolTable.Set("no", false);
    // The nul is appended as a single character, because a string built from a plain literal would
    // end at it.
    data.stringTable.Set("escapes",
                         std::string("quote \" backslash \\ newline \n tab \t nul ") + '\0' + " end");
    // Holds characters of two, three and four bytes in UTF-8.
    data.stringTable.Set("utf-8", "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x9A\xB2");
    // An empty key is a key like any other and has to be found again.
    data.stringTable.Set("", "");
    data.floatTable.Set("tenth", 0.1f);
    data.intListTable.Set("levels",
                          std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{3, -1, 7}));
    data.intListTable.Set("none", std::make_shared<std::vector<std::int32_t>>());
    data.stringListTable.Set(
        "names", std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a", "\"b\"", ""}));
    data.floatListTable.Set("speeds",
                            std::make_shared<std::vector<float>>(std::vector<float>{1.5f, -0.0f, 3e38f}));

    const Data back = ReadBack(data);
    EXPECT_EQ(SaveFile::Text(back), SaveFile::Text(data));
    EXPECT_EQ(*back.intTable.Find("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(*back.longTable.Find("max"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(*back.longTable.Find("beyond double"), (std::int64_t{1} << 53) + 1);
    EXPECT_FALSE(*back.boolTable.Find("no"));
    EXPECT_EQ(*back.stringTable.Find("escapes"), *data.stringTable.Find("escapes"));
    EXPECT_EQ(*back.stringTable.Find("utf-8"), *data.stringTable.Find("utf-8"));
    EXPECT_EQ(*back.stringTable.Find(""), "");
    EXPECT_THAT(**back.intListTable.Find("levels"), ElementsAre(3, -1, 7));
    EXPECT_TRUE((*back.intListTable.Find("none"))->empty());
    EXPECT_THAT(**back.stringListTable.Find("names"), ElementsAre("a", "\"b\"", ""));
    // Compared as bits, because -0.0f == 0.0f is true and a lost sign would go unnoticed.
    EXPECT_EQ(std::bit_cast<std::uint32_t>((**back.floatListTable.Find("speeds"))[1]),
              std::bit_cast<std::uint32_t>(-0.0f));
}

TEST(SaveFile, EveryFloatReadsBackToTheSameBits) {
    std::vector<float> floats = {0.1f,
                                 -0.0f,
                                 0.0f,
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN(),
                                 7.038531e-26f,
                                 16777217.0f,
                                 1e10f};
    std::mt19937 random(20);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns reach very small and very large exponents alike, which random
        // decimal values would seldom do.
        const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Infinity and NaN are already in the fixed list. Random patterns for them are left out.
        if (std::isfinite(f)) {
            floats.push_back(f);
        }
    }
    Data data;
    data.floatListTable.Set("all", std::make_shared<std::vector<float>>(floats));
    data.floatTable.Set("nan", std::numeric_limits<float>::quiet_NaN());
    data.floatTable.Set("infinity", std::numeric_limits<float>::infinity());

    const Data back = ReadBack(data);
    // Refers to the vector that `back` keeps alive, so it is valid only as long as `back` is.
    const std::vector<float>& read = **back.floatListTable.Find("all");
    ASSERT_EQ(read.size(), floats.size());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // NaN never equals itself, and its text "NaN" carries no payload bits, so the check asks
        // only that it is still a NaN.
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(read[i])) << i;
        } else {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read[i]), std::bit_cast<std::uint32_t>(floats[i]))
                << "written as " << floats[i];
        }
    }
    EXPECT_TRUE(std::isnan(*back.floatTable.Find("nan")));
    EXPECT_EQ(*back.floatTable.Find("infinity"), std::numeric_limits<float>::infinity());
    // JSON has no number for these values, so they are written as strings in the float array.
    EXPECT_THAT(SaveFile::Text(data), HasSubstr(R"("floatValues":["NaN","Infinity"])"));
}

TEST(SaveFile, WritesListsAsHolderObjects) {
    Data data;
    data.intListTable.Set("k", std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1, 2}));
    // Each list is an object with one member, "list", and not a bare array. A bare array is
    // refused on reading.
    EXPECT_THAT(SaveFile::Text(data), HasSubstr(R"("intListValues":[{"list":[1,2]}],"intListKeys":["k"])"));
}

TEST(SaveFile, ATextThatIsNotUtf8CannotBeWritten) {
    Data data;
    // 0xFF and 0xFE occur nowhere in valid UTF-8. Write reports this by throwing instead of
    // replacing the bytes.
    data.stringTable.Set("name", "\xFF\xFE");
    EXPECT_THROW((void)SaveFile::Write(data), SaveDataError);
}

TEST(SaveFile, ToleratesWhatTheStoreAllows) {
    struct Case {
        const char* name;
        std::string text;
        // The number of int pairs expected after reading. It follows the values, not the keys: two
        // values with three keys give 2, even when the surplus key repeats an earlier one.
        std::size_t ints;
    };
    const Case cases[] = {
        {"an empty text", "", 0},
        {"a blank text", " \n\t", 0},
        {"an empty object", "{}", 0},
        {"surplus keys", Text({{"intValues", "[1,2]"}, {"intKeys", R"(["a","b","c"])"}}), 2},
        {"a repeated surplus key", Text({{"intValues", "[1,2]"}, {"intKeys", R"(["a","b","b"])"}}), 2},
        {"members in another order", R"({"intKeys":["a"],"intValues":[5]})", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Data data = ReadText(c.text);
        EXPECT_EQ(data.intTable.size(), c.ints);
    }
}

TEST(SaveFile, SurplusKeysAreMissingFromTheNextSave) {
    const Data data = ReadText(Text({{"intValues", "[1,2]"}, {"intKeys", R"(["a","b","c"])"}}));
    // The unused key "c" is dropped on reading, so writing the data again gives two values and two
    // keys.
    EXPECT_THAT(SaveFile::Text(data), HasSubstr(R"("intValues":[1,2],"intKeys":["a","b"])"));
}

// Several cases lie just past a limit: 2147483648 is 2^31, one above the largest 32-bit integer,
// and 9223372036854775808 is 2^63, one above the largest 64-bit one. 1e39 exceeds the largest
// float, about 3.4e38. The special float names are matched exactly, so "nan" is refused although
// "NaN" is read.
TEST(SaveFile, RefusesTextsOfAnotherForm) {
    struct Case {
        const char* name;
        std::string text;
        // Only a part of the full message, usually the member's path or the reason, so the rest of
        // the wording may change freely.
        const char* message;
    };
    const Case cases[] = {
        {"not JSON", "{\"intValues\":[", "zelto.data:1:"},
        {"not an object", "[1,2]", "expected an object"},
        {"a key list shorter than its values", Text({{"intValues", "[1,2]"}}),
         "intKeys holds 0 keys for 2 values"},
        {"a key twice", R"({"intValues":[1,2],"intKeys":["a","a"]})", "intKeys holds the key \"a\" twice"},
        {"a fraction for an integer", R"({"intValues":[1.5],"intKeys":["a"]})",
         "intValues[0]: expected an integer"},
        {"an integer out of range", R"({"intValues":[2147483648],"intKeys":["a"]})", "out of range"},
        {"a long out of range", R"({"longValues":[9223372036854775808],"longKeys":["a"]})", "out of range"},
        {"null for a flag", R"({"boolValues":[null],"boolKeys":["a"]})", "boolValues[0]: expected a boolean"},
        {"a number for a key", R"({"stringValues":["x"],"stringKeys":[1]})",
         "stringKeys[0]: expected a string"},
        {"another string for a float", R"({"floatValues":["nan"],"floatKeys":["a"]})", "floatValues[0]"},
        {"a float out of range", R"({"floatValues":[1e39],"floatKeys":["a"]})",
         "out of range for a 32-bit float"},
        {"a list that is not a holder", R"({"intListValues":[[1]],"intListKeys":["a"]})", "intListValues[0]"},
        {"a holder list of texts", R"({"intListValues":[{"list":["1"]}],"intListKeys":["a"]})",
         "intListValues[0].list[0]"},
        {"an object for a list", R"({"intValues":{"a":1}})", "intValues: expected an array"},
        {"trailing text", R"({} {})", "zelto.data:1:"},
        // The next save writes only the lists it knows: a member it does not would be lost.
        {"a misspelt list name", R"({"entValues":[5],"intKeys":["a"]})",
         "entValues: the save data has no such member"},
        {"an unknown member beside the lists", R"({"intValues":[5],"intKeys":["a"],"extra":{"deep":[null]}})",
         "extra: the save data has no such member"},
        {"a member a list holder does not have",
         R"({"intListValues":[{"list":[1],"lsit":[2]}],"intListKeys":["a"]})",
         "intListValues[0].lsit: a list holder has no such member"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)ReadText(c.text);
            // Reached only when reading did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "no error";
        } catch (const SaveDataError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

}  // namespace
}  // namespace ZeltoLib::DataManagement
