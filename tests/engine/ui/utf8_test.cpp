/*
 * Checks UTF-8 decoding against a table of valid, cut short and stray byte sequences, comparing
 * whole lists of code points.
 */
#include "engine/ui/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

TEST(DecodeUtf8, ReadsEachSequenceAndTakesEachBadByteAsOneReplacement) {
    constexpr char32_t R = ReplacementCharacter;
    // A cut sequence yields one replacement per byte, so the two bytes E2 82 give two. Some
    // literals are split because a hex escape would otherwise swallow a following letter such as
    // b.
    const struct {
        const char* name;
        std::string text;
        std::vector<char32_t> points;
    } cases[] = {
        {"empty", "", {}},
        {"ascii", "Ab1", {U'A', U'b', U'1'}},
        {"two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x93\xb0", {0xE9, 0x20AC, 0x1F4F0}},
        {"stray continuation byte",
         "a\x80"
         "b",
         {U'a', R, U'b'}},
        {"sequence cut short by the end", "a\xe2\x82", {U'a', R, R}},
        {"sequence cut short by a new lead",
         "\xe2\x82"
         "A",
         {R, R, U'A'}},
        {"bytes that start nothing", "\xff\xfe", {R, R}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeUtf8(c.text), c.points);
    }
}

}  // namespace
}  // namespace Engine
