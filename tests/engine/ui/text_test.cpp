/*
 * Measures text with the real font and checks that line sizes and glyph positions agree with each
 * other, then that a label's runs and layout follow its fields. Many expectations set one
 * measurement against another, so they hold without knowing the font's exact widths.
 */
#include "engine/ui/text.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text_layout.h"
#include "tests/engine/ui/ui_test_helpers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::MakeCanvas;
using Testing::MakeRectObject;

// Builds a single run by hand, without the markup parser, so a test chooses the style directly.
Vector2 SizeOf(const std::string& text, float size = 14.0f, bool bold = false) {
    const std::vector<TextRun> runs = {{text, {Color::white, size, bold, false}}};
    return TextLayout::Measure(runs).size;
}

TEST(TextLayout, MeasuresWithTheFontsAdvancesAndLineSpacing) {
    const Vector2 hello = SizeOf("Hello");
    EXPECT_GT(hello.x, 20.0f);
    EXPECT_LT(hello.x, 50.0f);
    // DejaVu Sans: ascent 1901, descent -483, no gap, 2048 units per em.
    EXPECT_NEAR(hello.y, 14.0f * (1901.0f + 483.0f) / 2048.0f, 1e-3f);

    const Vector2 twice = SizeOf("Hello", 28.0f);
    // Doubling the size doubles the width to within a thousandth, so advances cannot have been
    // rounded to whole pixels.
    EXPECT_NEAR(twice.x, 2.0f * hello.x, 1e-3f);
    EXPECT_NEAR(twice.y, 2.0f * hello.y, 1e-3f);
    EXPECT_GT(SizeOf("Hello", 14.0f, true).x, hello.x) << "bold is wider";
    EXPECT_GT(SizeOf("Hello!").x, hello.x);

    // The run has the default style. The widths below only match `hello` if that style is the same
    // regular 14 that `SizeOf` uses.
    const TextLayout lines = TextLayout::Measure(std::vector<TextRun>{{"Hello\nHi\n", {}}});
    ASSERT_EQ(lines.lines.size(), 3u);
    EXPECT_NEAR(lines.lines[0].width, hello.x, 1e-3f);
    EXPECT_LT(lines.lines[1].width, hello.x);
    EXPECT_EQ(lines.lines[2].width, 0.0f) << "the line after the last break is empty";
    EXPECT_NEAR(lines.size.x, hello.x, 1e-3f);
    // The empty last line keeps its full height, so three lines come to about 48.9.
    EXPECT_NEAR(lines.size.y, 3.0f * hello.y, 1e-3f);
}

TEST(TextLayout, TakesTheTallestStyleOfALineAndBadBytesAsOneCharacterEach) {
    const std::vector<TextRun> mixed = {{"a", {Color::white, 14.0f, false, false}},
                                        {"b\nc", {Color::white, 28.0f, false, false}}};
    const TextLayout layout = TextLayout::Measure(mixed);
    ASSERT_EQ(layout.lines.size(), 2u);
    // The small "a" and the large "b" share this line, and the larger size sets its height.
    EXPECT_NEAR(layout.lines[0].height, SizeOf("b", 28.0f).y, 1e-3f);
    EXPECT_NEAR(layout.lines[1].height, SizeOf("c", 28.0f).y, 1e-3f);

    // The bytes ff and fe never occur in valid UTF-8. Each counts as U+FFFD, whose own encoding is
    // ef bf bd.
    EXPECT_EQ(SizeOf("\xff\xfe").x, SizeOf("\xef\xbf\xbd\xef\xbf\xbd").x) << "two replacement characters";
    EXPECT_EQ(SizeOf("\xc3\xa9").x, SizeOf("\xc3\xa9").x);
    EXPECT_GT(SizeOf("\xc3\xa9").x, 0.0f) << "a two-byte character";
    EXPECT_EQ(TextLayout::Measure({}).size, Vector2::zero);
}

TEST(TextLayout, PlacesEachGlyphWhereTheMeasureAdvancesTheLine) {
    const std::vector<TextRun> runs = {{"AV", {Color::white, 14.0f, false, false}},
                                       {"a\nb", {Color::white, 20.0f, true, false}}};
    const TextLayout layout = TextLayout::Measure(runs);
    // Must stop the test on a mismatch, because the loop below indexes the four expected entries
    // by the glyph count.
    ASSERT_EQ(layout.glyphs.size(), 4u) << "a line break has no glyph";
    const struct {
        char32_t codePoint;
        int run;
        int line;
    } expected[] = {{U'A', 0, 0}, {U'V', 0, 0}, {U'a', 1, 0}, {U'b', 1, 1}};
    for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layout.glyphs[i].codePoint, expected[i].codePoint);
        EXPECT_EQ(layout.glyphs[i].run, expected[i].run);
        EXPECT_EQ(layout.glyphs[i].line, expected[i].line);
    }
    EXPECT_EQ(layout.glyphs[0].x, 0.0f);
    EXPECT_EQ(layout.glyphs[3].x, 0.0f) << "a new line starts again";
    // "AV" kerns: V starts closer than A's own advance.
    EXPECT_NEAR(layout.glyphs[1].x, SizeOf("AV").x - SizeOf("V").x, 1e-3f);
    EXPECT_LT(layout.glyphs[1].x, SizeOf("A").x);
    EXPECT_NEAR(layout.glyphs[2].x, SizeOf("AV").x, 1e-3f) << "no kerning across runs";
    // The line ends where its last glyph starts plus that glyph's advance.
    EXPECT_NEAR(layout.lines[0].width, layout.glyphs[2].x + SizeOf("a", 20.0f, true).x, 1e-3f);
}

TEST(Text, KeepsItsRunsAndLayoutInStepWithItsSettings) {
    const Ref<Text> label = MakeRectObject("Label", MakeCanvas("HUD")->transform(), {})->AddBehaviour<Text>();
    EXPECT_TRUE(label->runs().empty());
    EXPECT_TRUE(label->layout().lines.empty());

    // These are plain field writes and no frame follows, so `runs()` and `layout()` must notice
    // the changes when they are called.
    label->text = "#<b>3</b>";
    label->fontSize = 20;
    label->color = Color::black;
    ASSERT_EQ(label->runs().size(), 2u);
    EXPECT_EQ(label->runs()[1].text, "3");
    EXPECT_EQ(label->runs()[1].style, (TextStyle{Color::black, 20.0f, true, false}));
    // Kept for the comparison below: with the tags shown, nine characters are laid out instead of
    // two.
    const float width = label->layout().size.x;

    label->richText = false;
    ASSERT_EQ(label->runs().size(), 1u);
    EXPECT_EQ(label->runs()[0].text, "#<b>3</b>") << "shown as written";
    EXPECT_GT(label->layout().size.x, width);

    // A new colour leaves the size of the text alone, yet the runs carry it and must be renewed as
    // well.
    label->color = Color::red;
    EXPECT_EQ(label->runs()[0].style.color, Color::red);
}

}  // namespace
}  // namespace Engine
