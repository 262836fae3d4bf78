#include "lib/data/detail/save_file_source.h"

#include "tests/lib/temp_directory.h"
#include "tests/support/fifo_without_writer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace ZeltoLib::DataManagement::detail {
namespace {

using State = SaveFileSource::State;

TEST(SaveFileSource, AFileAtTheBoundIsReadWholeAndOneByteMoreIsNoSaveFile) {
    struct Case {
        std::size_t size;
        State state;
    };
    const Case cases[] = {
        {0, State::Read},
        {MostSaveFileBytes - 1, State::Read},
        {MostSaveFileBytes, State::Read},
        {MostSaveFileBytes + 1, State::NotASaveFile},
    };
    const Testing::TempDirectory directory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::vector<std::uint8_t> bytes(c.size);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<std::uint8_t>(i * 7);
        }
        directory.Write("zelto.data", bytes);
        const SaveFileSource source = ReadSaveFileSource(directory.path() / "zelto.data");
        EXPECT_EQ(source.state, c.state);
        if (c.state == State::Read) {
            EXPECT_EQ(source.bytes, bytes);
            EXPECT_EQ(source.reason, "");
        } else {
            EXPECT_TRUE(source.bytes.empty());
            EXPECT_EQ(source.reason, "it is larger than 1048576 bytes, far more than a save");
        }
    }
}

/// Memory mapped in many small pieces while it lives, so that the system's account of this process's
/// mappings (/proc/self/smaps, some hundred bytes a piece) runs past `bytes`.
class ManyMappings {
  public:
    explicit ManyMappings(std::size_t bytes) {
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        for (std::size_t piece = 0; piece < bytes / 256; ++piece) {
            // Neighbours of different protection stay apart.
            void* mapped = ::mmap(nullptr, page, piece % 2 == 0 ? PROT_READ : PROT_NONE,
                                  MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            EXPECT_NE(mapped, MAP_FAILED);
            pieces_.push_back(mapped);
        }
    }
    ~ManyMappings() {
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        for (void* mapped : pieces_) {
            ::munmap(mapped, page);
        }
    }
    ManyMappings(const ManyMappings&) = delete;
    ManyMappings& operator=(const ManyMappings&) = delete;

  private:
    std::vector<void*> pieces_;
};

TEST(SaveFileSource, AFileThatGrowsPastTheBoundWhileItIsReadIsNoSaveFile) {
    // The system gives the size of its account of the mappings as 0 and writes it only as it is read:
    // a file that grows while it is read, as far as the reader can tell.
    const std::filesystem::path growing = "/proc/self/smaps";
    const ManyMappings mappings(2 * MostSaveFileBytes);
    ASSERT_EQ(std::filesystem::file_size(growing), 0u);
    std::ifstream in(growing, std::ios::binary);
    ASSERT_GT(std::distance(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              static_cast<std::ptrdiff_t>(MostSaveFileBytes));

    const SaveFileSource source = ReadSaveFileSource(growing);
    EXPECT_EQ(source.state, State::NotASaveFile) << "cut short at the bound and read as a save";
    EXPECT_EQ(source.reason, "it is larger than 1048576 bytes, far more than a save");
    EXPECT_TRUE(source.bytes.empty());
}

TEST(SaveFileSource, WhatIsNoFileIsNamedAndNothingThereIsMissing) {
    const Testing::TempDirectory directory;
    directory.Write("zelto.data/inside", "kept");
    const Zelto::TestSupport::FifoWithoutWriter fifo(directory.path() / "fifo");
    std::filesystem::create_symlink("loop", directory.path() / "loop");
    std::filesystem::create_symlink("nowhere/zelto.data", directory.path() / "dangling");
    struct Case {
        std::string name;
        State state;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", State::Missing, ""},
        {"zelto.data", State::NotASaveFile, "it is a directory, not a file"},
        {"fifo", State::NotASaveFile, "it is a FIFO, not a file"},
        {"zelto.data/inside/below", State::Unreadable, "cannot look at it: Not a directory"},
        {"loop", State::NotASaveFile,
         "it is a symbolic link that never leads to a file: Too many levels of symbolic links"},
        // A loop above the file: it has no link of its own to move aside.
        {"loop/zelto.data", State::Unreadable, "cannot look at it: Too many levels of symbolic links"},
        // A save through the link makes the file it leads to.
        {"dangling", State::Missing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFileSource source;
        EXPECT_TRUE(fifo.ReturnsUnaided([&] { source = ReadSaveFileSource(directory.path() / c.name); }));
        EXPECT_EQ(source.state, c.state);
        EXPECT_EQ(source.reason, c.reason);
        EXPECT_TRUE(source.bytes.empty());
    }
}

}  // namespace
}  // namespace ZeltoLib::DataManagement::detail
