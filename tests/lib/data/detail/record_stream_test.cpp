/*
 * Pins the byte layout of the record stream that wraps the save text, and the errors for streams
 * that differ from it. Encoding puts 22 fixed bytes first, then the text's length, the text and
 * one end byte. The refusal tests take a good stream, change or cut it, and expect decoding to
 * throw a SaveDataError that says what is wrong.
 */
#include "lib/data/detail/record_stream.h"

#include "lib/errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ZeltoLib::DataManagement::detail {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

TEST(RecordStream, LaysOutHeaderTextAndEndRecords) {
    const Bytes bytes = EncodeRecordStream("{}");
    EXPECT_THAT(
        bytes, ElementsAre(0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00,
                           0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x02, '{', '}', 0x0B));
}

// The lowest seven bits come first, and the high bit of a byte says that another follows. 273 is 2
// * 128 + 17, so it is written as 0x80 + 17 = 0x91, then 0x02. The cases sit on both sides of the
// steps from one byte to two and from two to three.
TEST(RecordStream, WritesTheLengthInGroupsOfSevenBits) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {273, {0x91, 0x02}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {2097152, {0x80, 0x80, 0x80, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        const Bytes bytes = EncodeRecordStream(text);
        // The 22 bytes are the 17-byte header, the text record's tag and its four-byte id. The
        // final 1 is the end record.
        ASSERT_EQ(bytes.size(), 22 + c.prefix.size() + c.length + 1);
        EXPECT_EQ(
            Bytes(bytes.begin() + 22, bytes.begin() + 22 + static_cast<std::ptrdiff_t>(c.prefix.size())),
            c.prefix);
        EXPECT_EQ(DecodeRecordStream(bytes, "test"), text);
    }
}

TEST(RecordStream, ReadsALongestLengthPrefixOfFiveBytes) {
    Bytes bytes = EncodeRecordStream("");
    // 0 written in five bytes still says 0.
    bytes.erase(bytes.begin() + 22);
    // The first four bytes carry only the "more follows" bit and the fifth ends the number, so the
    // value stays 0. Decoding must accept a length that is not in its shortest form.
    bytes.insert(bytes.begin() + 22, {0x80, 0x80, 0x80, 0x80, 0x00});
    EXPECT_EQ(DecodeRecordStream(bytes, "test"), "");
}

TEST(RecordStream, RefusesEveryOtherLayout) {
    const Bytes good = EncodeRecordStream("{}");
    struct Case {
        const char* name;
        std::size_t offset;
        std::uint8_t value;
        const char* message;
    };
    const Case cases[] = {
        {"stream header record", 0, 0x01, "byte 0: expected the stream header record 0x00, found 0x01"},
        {"root id", 1, 0x02, "byte 1: expected the root object id 1, found 2"},
        {"header id", 5, 0x00, "byte 5: expected the header object id -1"},
        {"major version", 9, 0x02, "byte 9: expected the major version 1, found 2"},
        {"minor version", 13, 0x01, "byte 13: expected the minor version 0, found 1"},
        {"text record", 17, 0x07, "byte 17: expected the text object record 0x06, found 0x07"},
        {"text id", 18, 0x05, "byte 18: expected the text object id 1, found 5"},
        {"end record", 25, 0x0C, "byte 25: expected the end of stream record 0x0B, found 0x0C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bad = good;
        // One byte differs from a good stream, so the error can come only from that field. Ids and
        // versions are stored lowest byte first, so writing 2 at offset 1 makes the root id 2.
        bad[c.offset] = c.value;
        try {
            (void)DecodeRecordStream(bad, "zelto.data");
            ADD_FAILURE() << "no error";
        } catch (const SaveDataError& error) {
            EXPECT_THAT(error.what(), HasSubstr(std::string("zelto.data: ") + c.message));
        }
    }
}

TEST(RecordStream, ChecksEveryLengthAgainstWhatRemains) {
    struct Case {
        const char* name;
        // Replaces everything after the fixed bytes: length, text and end record. In the first
        // case a length of 5 is followed by only three bytes.
        Bytes tail;  // from byte 22 on
        const char* message;
    };
    const Case cases[] = {
        {"a text longer than the file",
         {0x05, '{', '}', 0x0B},
         "the text is 5 bytes long, but only 3 bytes remain"},
        {"a huge length",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x07},
         "the text is 2147483647 bytes long, but only 0 bytes remain"},
        {"a length above 2^31 - 1", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, "above 2^31 - 1"},
        {"a length of six bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, "more than five bytes"},
        {"a cut length", {0x80}, "the file ends inside the length of the text"},
        {"no end record", {0x02, '{', '}'}, "the file ends inside the end of stream record"},
        {"bytes after the end", {0x02, '{', '}', 0x0B, 0x00}, "1 bytes follow the end of the stream"},
    };
    const Bytes good = EncodeRecordStream("{}");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bad(good.begin(), good.begin() + 22);
        bad.insert(bad.end(), c.tail.begin(), c.tail.end());
        EXPECT_THROW(
            {
                try {
                    (void)DecodeRecordStream(bad, "zelto.data");
                } catch (const SaveDataError& error) {
                    EXPECT_THAT(error.what(), HasSubstr(c.message));
                    // Thrown again so that the outer EXPECT_THROW sees it. Both the message and
                    // the fact that decoding throws are checked.
                    throw;
                }
            },
            SaveDataError);
    }
}

TEST(RecordStream, RefusesTheFileCutAtEveryLength) {
    // A length of 200 needs two bytes, 0xC8 and 0x01, so one of the cuts falls inside the length
    // itself.
    const Bytes good = EncodeRecordStream(std::string(200, 'x'));
    for (std::size_t length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW((void)DecodeRecordStream(
                         Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)), "cut"),
                     SaveDataError);
    }
}

}  // namespace
}  // namespace ZeltoLib::DataManagement::detail
