/*
 * Writes small pictures with Screenshot::WritePng and decodes them again with stb_image, once from
 * a plain file and once through a FIFO, then tries pictures and places that must be refused. Each
 * test works in the fixture's directory, which goes away with the fixture, so that both can make a
 * FIFO of the same name.
 */
#include "engine/gl/screenshot.h"

#include "engine/core/errors.h"
#include "tests/support/fifo_reader.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Engine {
namespace {

/// A directory of the test's own under the system's temporary one, removed at the end.
class ScreenshotTest : public ::testing::Test {
  protected:
    // The process id in the name keeps test programs that run at the same time out of each other's
    // directory.
    ScreenshotTest()
        : directory_(std::filesystem::temp_directory_path() /
                     ("zelto-screenshot-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(directory_);
    }
    ~ScreenshotTest() override {
        // The overload with an error code does not report a failed removal by throwing, which in a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    std::filesystem::path directory_;
};

/// The picture the PNG `bytes` hold, checked against `shot`.
void ExpectPicture(const std::string& bytes, const Screenshot& shot) {
    // Four channels are asked for whatever the file holds, so the decoded bytes line up with the
    // RGBA of the shot. The pointer's deleter hands the pixels back to stb_image.
    int width = 0;
    int height = 0;
    const std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                              &width, &height, nullptr, 4),
        &stbi_image_free);
    // Ends only this function, before the null pixels would be read; the calling test goes on.
    ASSERT_NE(pixels, nullptr) << "a PNG";
    EXPECT_EQ(width, shot.width);
    EXPECT_EQ(height, shot.height);
    EXPECT_TRUE(std::equal(shot.rgba.begin(), shot.rgba.end(), pixels.get())) << "rows stay top to bottom";
}

TEST_F(ScreenshotTest, WritesAPngThatReadsBackPixelForPixelToAFileOrThroughAFifo) {
    Screenshot shot{3, 2, {}};
    // Red climbs by 40 and blue falls by 1 from pixel to pixel, so swapped rows, columns or
    // channels would show. The 6 pixels make 3 x 2 x 4 = 24 bytes.
    for (int i = 0; i < 6; ++i) {
        shot.rgba.insert(shot.rgba.end(),
                         {static_cast<std::uint8_t>(i * 40), 7, static_cast<std::uint8_t>(255 - i), 255});
    }
    const std::filesystem::path file = directory_ / "shot.png";
    shot.WritePng(file);
    std::ifstream in(file, std::ios::binary);
    ExpectPicture({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, shot);

    // As /dev/stdout into a pipe: a program reads the FIFO, which stays a FIFO.
    const std::filesystem::path fifo = directory_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    // The reader has to exist before the write, since a FIFO that no program reads is refused, as
    // the last test shows.
    Zelto::TestSupport::FifoReader reader(fifo);
    shot.WritePng(fifo);
    ExpectPicture(reader.Taken(), shot);
    // A writer that put a new file in place of the FIFO would leave a regular file here.
    EXPECT_EQ(std::filesystem::symlink_status(fifo).type(), std::filesystem::file_type::fifo);
}

TEST_F(ScreenshotTest, RefusesAnEmptyPictureAndAPlaceItCannotGo) {
    EXPECT_THROW(Screenshot{}.WritePng("never.png"), std::runtime_error);
    // A 2 x 2 picture needs 16 bytes and this one has 3.
    const Screenshot uneven{2, 2, std::vector<std::uint8_t>(3, 0)};
    EXPECT_THROW(uneven.WritePng("never.png"), std::runtime_error);

    // No reader is started for this one, so the write must fail instead of waiting for one.
    const std::filesystem::path fifo = directory_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    std::filesystem::create_directory(directory_ / "directory");
    struct Case {
        std::filesystem::path place;
        const char* reason;
    };
    const Case cases[] = {
        {"/nonexistent-zelto-directory/shot.png",
         "the directory /nonexistent-zelto-directory does not exist"},
        {fifo, "no program reads the FIFO"},
        {directory_ / "directory", "it is a directory, not a file"},
    };
    const Screenshot one{1, 1, {1, 2, 3, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        try {
            one.WritePng(c.place);
            ADD_FAILURE() << "expected FileError";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path, c.place);
            EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace Engine
