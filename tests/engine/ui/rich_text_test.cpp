/*
 * Parses markup into styled runs and compares them with expected ones. `Describe` flattens each
 * run to a string of its text, colour, size and flags, so one comparison covers them all and a
 * mismatch can be read directly. The cases show that tags close by kind, that an open tag lasts to
 * the end, and that a tag which cannot be used stays in the text.
 */
#include "engine/ui/rich_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAreArray;

// Turns a channel from 0 to 1 into two hex digits: 1 gives 255, "ff". The buffer holds just two
// digits and the terminator, so the channel must stay in that range.
std::string Hex(float channel) {
    char text[3];
    std::snprintf(text, sizeof text, "%02x", static_cast<int>(std::lround(channel * 255.0f)));
    return text;
}

/// "text [rrggbbaa size b i]" per run.
std::vector<std::string> Describe(const std::vector<TextRun>& runs) {
    std::vector<std::string> described;
    for (const TextRun& run : runs) {
        const TextStyle& s = run.style;
        char size[16];
        // "%g" drops trailing zeros, so 14.0 reads "14".
        std::snprintf(size, sizeof size, "%g", static_cast<double>(s.size));
        described.push_back(run.text + " [" + Hex(s.color.r) + Hex(s.color.g) + Hex(s.color.b) +
                            Hex(s.color.a) + " " + size + (s.bold ? " b" : "") + (s.italic ? " i" : "") +
                            "]");
    }
    return described;
}

TEST(RichText, ReadsTagsIntoRunsAndKeepsWhatIsNoTag) {
    struct Case {
        const char* markup;
        std::vector<std::string> runs;
    };
    // In the cases below, short colours double each digit (#0F08 becomes 00ff0088), a percentage
    // is taken of the base size (50% of 14 is 7), and closing an inner colour brings back the
    // outer one.
    const Case cases[] = {
        {"Hello", {"Hello [ffffffff 14]"}},
        {"", {}},
        {"a <b>b</b> c", {"a  [ffffffff 14]", "b [ffffffff 14 b]", " c [ffffffff 14]"}},
        {"<i>x</i>", {"x [ffffffff 14 i]"}},
        {"<B>loud</b>", {"loud [ffffffff 14 b]"}},
        {"<b><i>both</b> italic</i>", {"both [ffffffff 14 b i]", " italic [ffffffff 14 i]"}},
        {"<color=#FF0000>one</color> <color=red>two</color>",
         {"one [ff0000ff 14]", "  [ffffffff 14]", "two [ff0000ff 14]"}},
        {"<color=#0F08>short</color>", {"short [00ff0088 14]"}},
        {"<color=\"#00FF0080\">quoted, left open", {"quoted, left open [00ff0080 14]"}},
        {"<color=yellow><color=blue>in</color>out</color>", {"in [0000ffff 14]", "out [ffff00ff 14]"}},
        {"<size=28>big</size><size=50%>small</size>", {"big [ffffffff 28]", "small [ffffffff 7]"}},
        {"#<color=#FFD700>7</color>", {"# [ffffffff 14]", "7 [ffd700ff 14]"}},
        {"a\n<b>b</b>", {"a\n [ffffffff 14]", "b [ffffffff 14 b]"}},
        {"<u>x</u>", {"<u>x</u> [ffffffff 14]"}},
        {"</b>x", {"</b>x [ffffffff 14]"}},
        {"<color=#GG0000>x</color>", {"<color=#GG0000>x</color> [ffffffff 14]"}},
        {"<size=0>x", {"<size=0>x [ffffffff 14]"}},
        {"1 < 2 > 0", {"1 < 2 > 0 [ffffffff 14]"}},
        {"<b", {"<b [ffffffff 14]"}},
    };
    const TextStyle base{Color::white, 14.0f, false, false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        // The number of runs is compared too, so empty markup must give no run at all.
        EXPECT_THAT(Describe(ParseRichText(c.markup, base)), ElementsAreArray(c.runs));
    }
}

}  // namespace
}  // namespace Engine
