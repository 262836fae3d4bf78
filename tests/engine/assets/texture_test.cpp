#include "engine/assets/texture.h"

#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/json.h"
#include "engine/core/json_node.h"
#include "tests/lib/temp_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::HasSubstr;

/// A 2 x 2 RGBA PNG, rows top to bottom: red, green / blue, half-transparent white.
const std::vector<std::uint8_t> FourPixels = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x13, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
    0x1f, 0x0c, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49, 0x49, 0x09, 0x78, 0x9c, 0x51, 0x17, 0x92,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class TextureTest : public ::testing::Test {
  protected:
    TextureTest() { Resources::SetRoot(root_.path()); }
    ~TextureTest() override { Resources::ResetForTests(); }

    ZeltoLib::Testing::TempDirectory root_;
};

TEST_F(TextureTest, DecodesAPngOnceWithItsRowsTopToBottom) {
    root_.Write("ui/four.png", FourPixels);
    const std::shared_ptr<const Texture> texture = Texture::Load("ui/four");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, "ui/four");
    EXPECT_EQ(texture->width, 2);
    EXPECT_EQ(texture->height, 2);
    const std::vector<std::uint8_t> expected = {255, 0, 0,   255, 0,   255, 0,   255,
                                                0,   0, 255, 255, 255, 255, 255, 128};
    EXPECT_EQ(texture->rgba, expected);
    EXPECT_EQ(Texture::Load("ui/four"), texture) << "decoded once, then shared";
}

TEST_F(TextureTest, RefusesWhatIsNoPictureItCanHoldNamingTheFile) {
    // A PNG whose header claims 5000 x 10 pixels: refused before anything is decoded.
    std::vector<std::uint8_t> wide = FourPixels;
    wide[16 + 2] = 0x13;
    wide[16 + 3] = 0x88;
    wide[20 + 3] = 10;
    std::vector<std::uint8_t> truncated(FourPixels.begin(), FourPixels.begin() + 45);
    root_.Write("ui/wide.png", wide);
    root_.Write("ui/truncated.png", truncated);
    root_.Write("ui/text.png", "not a picture");
    // A picture stb_image reads, in a format the assets do not hold.
    root_.Write("ui/netpbm.png", "P5 1 1 255\n\x7f");
    std::vector<std::uint8_t> empty = wide;
    empty[16 + 2] = 0;
    empty[16 + 3] = 0;
    root_.Write("ui/empty.png", empty);
    root_.Write("ui/folder.png/inside.txt", "x");
    const struct {
        const char* name;
        std::string message;
    } cases[] = {
        {"ui/nowhere", "assets/ui/nowhere.png: no such image"},
        {"ui/folder", "assets/ui/folder.png: not a file"},
        {"ui/text", "assets/ui/text.png: not a PNG file"},
        {"ui/netpbm", "assets/ui/netpbm.png: not a PNG file"},
        {"ui/empty", "assets/ui/empty.png: not a picture stb_image reads"},
        {"ui/wide", "assets/ui/wide.png: 5000x10 pixels, larger than 4096 on a side"},
        {"ui/truncated", "assets/ui/truncated.png: cannot be decoded"},
        {"../outside", "refused image name \"../outside\": \"..\" leaves the assets root"},
        {"/etc/passwd", "refused image name \"/etc/passwd\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            static_cast<void>(Texture::Load(c.name));
            ADD_FAILURE() << "expected TextureError";
        } catch (const TextureError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

TEST_F(TextureTest, AFieldNamingATextureChecksItWhenTheFileIsRead) {
    root_.Write("ui/four.png", FourPixels);
    const JsonValue document =
        Json::Parse(R"({ "good": "ui/four", "none": null, "bad": "ui/gone" })", "assets/scenes/icons.json");
    const JsonNode root(document, "assets/scenes/icons.json");
    EXPECT_EQ(TextureName::ReadChecked(root["good"]), "ui/four");
    EXPECT_EQ(TextureName::ReadChecked(root["none"]), "");
    try {
        static_cast<void>(TextureName::ReadChecked(root["bad"]));
        FAIL() << "expected JsonError";
    } catch (const JsonError& error) {
        EXPECT_THAT(error.what(), HasSubstr("assets/scenes/icons.json"));
        EXPECT_THAT(error.what(), HasSubstr("bad"));
        EXPECT_THAT(error.what(), HasSubstr("assets/ui/gone.png: no such image"));
    }
}

}  // namespace
}  // namespace Engine
