// The window program's screenshot written through a pipe, as `delivery --screenshot /dev/stdout |
// viewer` writes it, and refused quickly where no program reads.

#include "tests/app/program_run.h"
#include "tests/app/virtual_display.h"
#include "tests/app/window_screenshot.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace Zelto::App {
namespace {

using Testing::Outcome;
using Testing::Quoted;

const std::filesystem::path Delivery = ZELTO_DELIVERY_PROGRAM;

/// `text` as one word of a shell command line, whatever quotes it holds.
std::string ShellWord(const std::string& text) {
    std::string word = "'";
    for (const char c : text) {
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    word += '\'';
    return word;
}

class ScreenshotStream : public Testing::ScreenshotTest {
  protected:
    ScreenshotStream() : ScreenshotTest("zelto-screenshot-stream") {}

    /// The program's frame 2 written to its standard output, which this test reads from a pipe; the
    /// output holds that, then what the program said on standard error.
    [[nodiscard]] Outcome ShootIntoThePipe() const {
        const std::string errors = Quoted(directory_ / "errors");
        const std::string run = Quoted(Delivery) + " --screenshot /dev/stdout --frames 2 --data-dir " +
                                Quoted(directory_ / "data") + " 2>" + errors + "; status=$?; cat " + errors +
                                " >&2; exit $status";
        return Testing::RunOnVirtualDisplay("/bin/sh", "-c " + ShellWord(run));
    }
};

TEST_F(ScreenshotStream, WritesThePngThroughStandardOutputIntoAPipe) {
    const Outcome outcome = ShootIntoThePipe();
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    int width = 0;
    int height = 0;
    const std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(outcome.output.data()),
                              static_cast<int>(outcome.output.size()), &width, &height, nullptr, 3),
        &stbi_image_free);
    ASSERT_NE(pixels, nullptr) << "no PNG came through the pipe: " << outcome.output.substr(0, 200);
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
}

TEST_F(ScreenshotStream, AFifoThatNoProgramReadsEndsTheRunAtOnceSayingSo) {
    const std::filesystem::path fifo = directory_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    // Bounded by timeout: a program that waited for a reader would never end by itself.
    const Outcome outcome =
        Testing::RunOnVirtualDisplay("timeout", "120 " + Quoted(Delivery) + " --screenshot " + Quoted(fifo) +
                                                    " --frames 2 --data-dir " + Quoted(directory_ / "data"));
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("delivery: " + fifo.string() +
                                  ": cannot write: no program reads the FIFO (No such device or address)\n"),
              std::string::npos)
        << outcome.output;
    EXPECT_EQ(std::filesystem::symlink_status(fifo).type(), std::filesystem::file_type::fifo);
}

}  // namespace
}  // namespace Zelto::App
