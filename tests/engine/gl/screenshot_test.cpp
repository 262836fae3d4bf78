#include "engine/gl/screenshot.h"

#include "engine/core/errors.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Engine {
namespace {

TEST(Screenshot, WritesAPngThatReadsBackPixelForPixel) {
    Screenshot shot{3, 2, {}};
    for (int i = 0; i < 6; ++i) {
        shot.rgba.insert(shot.rgba.end(),
                         {static_cast<std::uint8_t>(i * 40), 7, static_cast<std::uint8_t>(255 - i), 255});
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("zelto-screenshot-" + std::to_string(::getpid()) + ".png");
    shot.WritePng(file);

    int width = 0;
    int height = 0;
    const std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &width, &height, nullptr, 4), &stbi_image_free);
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_TRUE(std::equal(shot.rgba.begin(), shot.rgba.end(), pixels.get())) << "rows stay top to bottom";
}

TEST(Screenshot, RefusesAnEmptyPictureAndAnUnwritablePlace) {
    EXPECT_THROW(Screenshot{}.WritePng("never.png"), std::runtime_error);
    const Screenshot uneven{2, 2, std::vector<std::uint8_t>(3, 0)};
    EXPECT_THROW(uneven.WritePng("never.png"), std::runtime_error);

    const Screenshot one{1, 1, {1, 2, 3, 255}};
    const std::filesystem::path nowhere = "/nonexistent-zelto-directory/shot.png";
    try {
        one.WritePng(nowhere);
        FAIL() << "expected FileError";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find(nowhere.string()), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace Engine
