/*
 * Checks a reader that returns a file's bytes whole or not at all, with an outcome and, for a
 * refusal, a reason. Inputs are built in a temporary directory made for each test, apart from one
 * taken from /proc. The tests pass a path and a bound in bytes to WholeFile::Read and compare
 * outcome, reason and bytes. A file longer than the bound is refused, not cut, and a refused read
 * leaves the bytes empty.
 */
#include "engine/core/whole_file.h"

#include "tests/support/fifo_without_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Outcome = WholeFile::Outcome;
using ::testing::HasSubstr;

class WholeFileTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zelto-whole-file-test-XXXXXX").string();
        // mkdtemp replaces the six X in place, so root_ is set only afterwards, from the same
        // buffer.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        // Removing entries needs write and search permission on the directory, so the owner's are
        // put back first.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root_);
    }

    /// A file of `size` bytes counting up from 0.
    [[nodiscard]] fs::path FileOf(std::size_t size) const {
        // The name depends only on the size, so a second call with the same size rewrites the same
        // file.
        const fs::path path = root_ / ("file-" + std::to_string(size));
        std::ofstream out(path, std::ios::binary);
        for (std::size_t i = 0; i < size; ++i) {
            out.put(static_cast<char>(i));
        }
        return path;
    }

    fs::path root_;
};

TEST_F(WholeFileTest, ReadsWhatIsAFileAndNamesWhatIsNot) {
    const fs::path socket = root_ / "socket";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the array holds; the rest is zero from the initialiser, so
    // the path stays terminated.
    socket.native().copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    fs::create_directory(root_ / "directory");
    fs::create_symlink(root_ / "nowhere", root_ / "dangling");
    fs::create_symlink("/dev/zero", root_ / "endless");
    fs::create_symlink(FileOf(3), root_ / "linked");
    struct Case {
        fs::path path;
        Outcome outcome;
        const char* reason;
    };
    // FileOf(0) makes file-0 while this list is built. The last path is given its length, 11,
    // because a C string would end at the NUL and name file-0, which exists and would be read.
    // FileOf(1) / "below" uses a file as a directory, which counts as Unreadable and not as
    // Missing.
    const std::vector<Case> cases = {
        {FileOf(0), Outcome::Read, ""},
        {root_ / "linked", Outcome::Read, ""},
        {root_ / "missing", Outcome::Missing, "cannot look at it: No such file or directory"},
        {root_ / "dangling", Outcome::Missing, "cannot look at it: No such file or directory"},
        {root_ / "directory", Outcome::NotAFile, "it is a directory, not a file"},
        // Either would be read without end, filling memory, were its size believed or not.
        {root_ / "endless", Outcome::NotAFile, "it is a device, not a file"},
        {socket, Outcome::NotAFile, "it is a socket, not a file"},
        {FileOf(1) / "below", Outcome::Unreadable, "cannot look at it: Not a directory"},
        {root_ / std::string("file-0\0.old", 11), Outcome::Unreadable, "the path holds a NUL byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const WholeFile file = WholeFile::Read(c.path, 1024);
        EXPECT_EQ(file.outcome, c.outcome);
        EXPECT_EQ(file.reason, c.reason);
        if (c.outcome == Outcome::Read) {
            EXPECT_EQ(file.bytes.size(), fs::file_size(c.path));
        } else {
            EXPECT_TRUE(file.bytes.empty());
        }
    }
    ::close(listener);
}

TEST_F(WholeFileTest, AFifoIsRefusedWithoutWaitingForAWriter) {
    const fs::path path = root_ / "fifo";
    const Zelto::TestSupport::FifoWithoutWriter fifo(path);
    WholeFile file;
    // Opening a FIFO for reading normally blocks until something opens it for writing, so
    // returning at all is part of what is checked; the result comes out through the captured file.
    EXPECT_TRUE(fifo.ReturnsUnaided([&] { file = WholeFile::Read(path, 1024); }));
    EXPECT_EQ(file.outcome, Outcome::NotAFile);
    EXPECT_EQ(file.reason, "it is a FIFO, not a file");
}

TEST_F(WholeFileTest, AFileUpToTheBoundIsReadWholeAndOnePastItIsRefused) {
    struct Case {
        std::size_t size;
        std::size_t bound;
        bool read;
    };
    // The bound is inclusive: 4096 bytes pass a bound of 4096 and 4097 do not, and a bound of 0
    // still admits an empty file.
    const Case cases[] = {
        {0, 0, true},
        {1, 0, false},
        {4096, 4096, true},
        {4097, 4096, false},
        {100000, 99999, false},
        // Larger than the first guess of its size, which is its size: read on in bigger steps.
        {300000, 300000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, bound " + std::to_string(c.bound));
        const fs::path path = FileOf(c.size);
        const WholeFile file = WholeFile::Read(path, c.bound);
        if (c.read) {
            EXPECT_EQ(file.outcome, Outcome::Read);
            std::ifstream in(path, std::ios::binary);
            const std::vector<std::uint8_t> expected{std::istreambuf_iterator<char>(in),
                                                     std::istreambuf_iterator<char>()};
            EXPECT_EQ(file.bytes, expected);
        } else {
            EXPECT_EQ(file.outcome, Outcome::TooLarge);
            EXPECT_EQ(file.reason, "it is larger than " + std::to_string(c.bound) + " bytes");
            EXPECT_TRUE(file.bytes.empty());
        }
    }
}

TEST_F(WholeFileTest, AFileFoundLongerThanItsSizeSaidIsReadToTheBoundAndNoFurther) {
    // The system gives this file's size as 0, and its text (this program's command line) only as it
    // is read: a file that grows while it is read, as far as the reader can tell.
    const fs::path growing = "/proc/self/cmdline";
    ASSERT_EQ(fs::file_size(growing), 0u);
    std::ifstream in(growing, std::ios::binary);
    const std::vector<std::uint8_t> text{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
    // An empty text would make size() - 1 below wrap round to a huge bound.
    ASSERT_FALSE(text.empty());

    const WholeFile atTheBound = WholeFile::Read(growing, text.size());
    EXPECT_EQ(atTheBound.outcome, Outcome::Read);
    EXPECT_EQ(atTheBound.bytes, text);

    // The bound is one byte less than the text, and the reported size of 0 lies within it, so the
    // excess can only be found by reading.
    const WholeFile pastTheBound = WholeFile::Read(growing, text.size() - 1);
    EXPECT_EQ(pastTheBound.outcome, Outcome::TooLarge) << "never cut short";
    EXPECT_EQ(pastTheBound.reason, "it is larger than " + std::to_string(text.size() - 1) + " bytes");
    EXPECT_TRUE(pastTheBound.bytes.empty());
}

TEST_F(WholeFileTest, AFileTheSystemRefusesToOpenIsUnreadable) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    const fs::path path = FileOf(3);
    // Permissions are taken away after the bytes are written. Looking at the file still works, as
    // that needs only access to the directory, so it is the opening that fails.
    fs::permissions(path, fs::perms::none);
    const WholeFile file = WholeFile::Read(path, 1024);
    EXPECT_EQ(file.outcome, Outcome::Unreadable);
    EXPECT_EQ(file.reason, "cannot open it for reading: Permission denied");
}

}  // namespace
}  // namespace Engine
