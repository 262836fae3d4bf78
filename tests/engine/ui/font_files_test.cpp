/*
 * Searches directory trees for a font file by name, checks that a font face refuses bytes that are
 * no whole TrueType font, and rasterises glyphs of the system font. The fixture gives a test a
 * scratch tree, filled by `Put` or by direct writes and removed afterwards. The refusal test and
 * the tests outside the fixture load the installed DejaVu Sans files, so they need that font on
 * the machine.
 */
#include "engine/ui/font_files.h"

#include "engine/core/files.h"
#include "engine/ui/font_face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

/// Font directories made for one test, removed after it.
class FontFilesTest : public ::testing::Test {
  public:
    // The process id keeps test programs that run at the same time apart. Tests within one process
    // get the same path, so each relies on the destructor having removed the tree of the one
    // before.
    FontFilesTest()
        : root_(std::filesystem::temp_directory_path() / ("zelto-fonts-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root_);
    }
    ~FontFilesTest() override {
        // With an error code a failed removal is reported there and not thrown; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    FontFilesTest(const FontFilesTest&) = delete;
    FontFilesTest& operator=(const FontFilesTest&) = delete;

  protected:
    // The content is four letters and no real font, which is enough for searches that go by file
    // name alone.
    std::filesystem::path Put(const std::string& relative) const {
        std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        Files::WriteAllText(file, "font");
        return file;
    }

    std::filesystem::path root_;
};

TEST_F(FontFilesTest, FindsTheFileBelowTheFirstDirectoryThatHoldsOne) {
    const std::filesystem::path first = Put("system/truetype/dejavu/DejaVuSans.ttf");
    Put("system/truetype/other/DejaVuSans.ttf");
    Put("local/DejaVuSans.ttf");
    Put("system/truetype/dejavu/DejaVuSans-Bold.ttf");
    // The missing directory comes first to show that the search passes over it and goes on. Within
    // "system", "dejavu" sorts before "other", which decides between the two files of the same
    // name.
    const std::vector<std::filesystem::path> directories = {root_ / "missing", root_ / "system",
                                                            root_ / "local"};

    EXPECT_EQ(FontFiles::Find("DejaVuSans.ttf", directories), first) << "first in name order";
    const std::vector<std::filesystem::path> localFirst = {root_ / "local", root_ / "system"};
    EXPECT_EQ(FontFiles::Find("DejaVuSans.ttf", localFirst), root_ / "local/DejaVuSans.ttf");
}

TEST_F(FontFilesTest, AMissingFontNamesTheFileTheDirectoriesAndThePackage) {
    // The bold file has a similar name and must not be taken as a match.
    Put("system/DejaVuSans-Bold.ttf");
    // A directory of that name is no font.
    std::filesystem::create_directories(root_ / "system/DejaVuSans.ttf");
    const std::vector<std::filesystem::path> directories = {root_ / "system", root_ / "missing"};
    try {
        static_cast<void>(FontFiles::Find("DejaVuSans.ttf", directories));
        FAIL() << "expected FontNotFoundError";
    } catch (const FontNotFoundError& error) {
        EXPECT_EQ(std::string(error.what()), "font DejaVuSans.ttf not found in " +
                                                 (root_ / "system").string() + ", " +
                                                 (root_ / "missing").string() +
                                                 " (on Debian it comes with the package fonts-dejavu-core)");
    }
    // With no directories to search the result is the same exception, not an empty path.
    EXPECT_THROW(static_cast<void>(FontFiles::Find("DejaVuSans.ttf", {})), FontNotFoundError);
}

TEST_F(FontFilesTest, AFileThatIsNoWholeFontIsRefusedWithItsPathBeforeItIsRead) {
    // The font must be at least 2048 bytes long, because the cases below copy that much from its
    // start.
    const std::vector<std::uint8_t> real = Files::ReadAllBytes(FontFiles::Regular());
    // A table directory that claims 40 tables in a 64-byte file.
    std::vector<std::uint8_t> boastful(real.begin(), real.begin() + 64);
    // Bytes 4 and 5 are the big-endian table count: 0 * 256 + 40 = 40. With a 12-byte header and
    // 16 bytes per entry, the directory alone would need 12 + 40 * 16 = 652 bytes.
    boastful[4] = 0;
    boastful[5] = 40;
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"text", {'f', 'o', 'n', 't'}},
        {"empty", {}},
        {"a real font cut short: its tables lie beyond the end", {real.begin(), real.begin() + 2048}},
        {"more tables than the file holds", boastful},
        {"not TrueType", std::vector<std::uint8_t>(64, 0x41)},
    };
    const std::filesystem::path file = root_ / "DejaVuSans.ttf";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files::WriteAllBytes(file, c.bytes);
        try {
            const FontFace face(file);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "expected std::runtime_error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "font: " + file.string() + " is not a TrueType font");
        }
    }
}

TEST(FontFiles, TheSystemFacesAreTheDejaVuSansFiles) {
    // Only the file name is compared, since the directory depends on the system.
    EXPECT_EQ(FontFiles::Regular().filename(), "DejaVuSans.ttf");
    EXPECT_EQ(FontFiles::Bold().filename(), "DejaVuSans-Bold.ttf");
}

TEST(FontFace, RasterisesGlyphsAboveTheBaselineAndNothingForASpace) {
    const FontFace& face = FontFace::Regular();
    const GlyphBitmap h = face.Rasterize(U'H', face.Scale(32.0f));
    EXPECT_GT(h.width, 10);
    EXPECT_GT(h.height, 15);
    // Rows count downwards from the baseline, so a top above it is negative. A glyph with top -23
    // and height 23 would end at 0, exactly on the baseline.
    EXPECT_LT(h.top, 0) << "the top lies above the baseline";
    EXPECT_NEAR(static_cast<float>(h.top + h.height), 0.0f, 1.0f) << "H stands on the baseline";
    ASSERT_EQ(h.coverage.size(), static_cast<std::size_t>(h.width * h.height));
    EXPECT_EQ(*std::max_element(h.coverage.begin(), h.coverage.end()), 255);

    const GlyphBitmap space = face.Rasterize(U' ', face.Scale(32.0f));
    EXPECT_EQ(space.width, 0);
    EXPECT_TRUE(space.coverage.empty());
    EXPECT_GT(face.Advance(U' ', 0), 0.0f) << "a space still moves the pen";
}

}  // namespace
}  // namespace Engine
