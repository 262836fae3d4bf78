#include "engine/core/files.h"

#include "engine/core/errors.h"
#include "tests/support/fifo_without_writer.h"
#include "tests/support/test_resets.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

[[maybe_unused]] const bool ResetRegistered =
    Zelto::TestSupport::ResetBeforeEachTest([] { Files::ResetForTests(); });

constexpr std::array<const char*, 3> DataEnvironment = {"ZELTO_DATA_DIR", "XDG_DATA_HOME", "HOME"};

/// A fresh directory per test, and the data-directory environment restored afterwards.
class FilesTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zelto-files-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        for (std::size_t i = 0; i < DataEnvironment.size(); ++i) {
            const char* value = std::getenv(DataEnvironment[i]);
            saved_[i] = value == nullptr ? std::nullopt : std::optional<std::string>(value);
        }
    }

    void TearDown() override {
        for (std::size_t i = 0; i < DataEnvironment.size(); ++i) {
            if (saved_[i]) {
                ::setenv(DataEnvironment[i], saved_[i]->c_str(), 1);
            } else {
                ::unsetenv(DataEnvironment[i]);
            }
        }
        fs::remove_all(root_);
    }

    static void SetEnvironment(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    [[nodiscard]] std::vector<std::string> Names(const fs::path& directory) const {
        std::vector<std::string> names;
        for (const FileEntry& entry : Files::List(directory)) {
            names.push_back(entry.name);
        }
        return names;
    }

    fs::path root_;
    std::array<std::optional<std::string>, 3> saved_;
};

TEST_F(FilesTest, PersistentDataPathTakesTheOverrideThenTheEnvironmentAndCreatesIt) {
    const std::string dataDir = (root_ / "from-variable").string();
    const std::string xdg = (root_ / "xdg").string();
    const std::string home = (root_ / "home").string();
    const fs::path homeDefault = root_ / "home" / ".local" / "share" / "zelto-delivery";
    struct Case {
        const char* name;
        std::optional<std::string> zeltoDataDir;
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> homeDir;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"variable first", dataDir, xdg, home, dataDir},
        {"then XDG_DATA_HOME", std::nullopt, xdg, home, root_ / "xdg" / "zelto-delivery"},
        {"empty variable is unset", "", xdg, home, root_ / "xdg" / "zelto-delivery"},
        {"relative XDG_DATA_HOME is ignored", std::nullopt, "relative/dir", home, homeDefault},
        {"then HOME", std::nullopt, std::nullopt, home, homeDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetEnvironment("ZELTO_DATA_DIR", c.zeltoDataDir);
        SetEnvironment("XDG_DATA_HOME", c.xdgDataHome);
        SetEnvironment("HOME", c.homeDir);
        const fs::path got = Files::PersistentDataPath();
        EXPECT_EQ(got, c.expected);
        EXPECT_TRUE(fs::is_directory(got)) << got;
    }

    const fs::path chosen = root_ / "chosen" / "nested";
    Files::SetPersistentDataPath(chosen);
    EXPECT_EQ(Files::PersistentDataPath(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    Files::ResetForTests();
    EXPECT_EQ(Files::PersistentDataPath(), homeDefault);

    SetEnvironment("HOME", std::nullopt);
    EXPECT_THROW((void)Files::PersistentDataPath(), FileError);
}

TEST_F(FilesTest, PersistentDataPathThatCannotBeCreatedIsAFileError) {
    Files::WriteAllText(root_ / "occupied", "a file, not a directory");
    Files::SetPersistentDataPath(root_ / "occupied" / "data");
    try {
        (void)Files::PersistentDataPath();
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path, root_ / "occupied" / "data");
        EXPECT_NE(std::string(error.what()).find("occupied"), std::string::npos) << error.what();
    }
}

TEST_F(FilesTest, WrittenBytesAndTextReadBackExactly) {
    const fs::path path = root_ / "data.bin";
    const std::vector<std::uint8_t> bytes = {0x00, 0x06, 0xFF, 0x0B, 0x0A, 0x0D, 0x80};
    Files::WriteAllBytes(path, bytes);
    EXPECT_EQ(Files::ReadAllBytes(path), bytes);

    // A shorter replacement leaves nothing of the old contents.
    Files::WriteAllText(path, "ab\r\n");
    EXPECT_EQ(Files::ReadAllText(path), "ab\r\n");
    Files::WriteAllText(path, "");
    EXPECT_EQ(Files::ReadAllText(path), "");
    EXPECT_TRUE(Files::ReadAllBytes(path).empty());

    std::string large(200000, 'x');
    large[12345] = '\0';
    Files::WriteAllText(path, large);
    EXPECT_EQ(Files::ReadAllText(path), large);

    // No temporary files are left beside the target.
    EXPECT_EQ(Names(root_), std::vector<std::string>{"data.bin"});
}

TEST_F(FilesTest, ANameAsLongAsTheSystemAllowsCanBeWritten) {
    const std::string name = std::string(250, 'n') + ".data";  // 255 bytes, the longest a name may be
    Files::WriteAllText(root_ / name, "long");
    Files::WriteAllText(root_ / name, "longer");
    EXPECT_EQ(Files::ReadAllText(root_ / name), "longer");
    EXPECT_EQ(Names(root_), std::vector<std::string>{name});
}

TEST_F(FilesTest, AWriteKeepsTheFilesModeAndWritesThroughASymbolicLink) {
    const fs::path target = root_ / "real.data";
    Files::WriteAllText(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_directory(root_ / "links");
    fs::create_symlink("../real.data", root_ / "links" / "relative");
    fs::create_symlink(root_ / "links" / "relative", root_ / "chained");
    fs::create_symlink("missing.data", root_ / "dangling");

    Files::WriteAllText(root_ / "chained", "new");
    Files::WriteAllText(root_ / "dangling", "made");

    EXPECT_EQ(Files::ReadAllText(target), "new");
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(fs::is_symlink(root_ / "chained"));
    EXPECT_TRUE(fs::is_symlink(root_ / "links" / "relative"));
    EXPECT_TRUE(fs::is_symlink(root_ / "dangling"));
    EXPECT_EQ(Files::ReadAllText(root_ / "missing.data"), "made");
    EXPECT_EQ(Names(root_),
              (std::vector<std::string>{"chained", "dangling", "links", "missing.data", "real.data"}));
}

TEST_F(FilesTest, TheOldContentStaysReadableUntilTheNewOneReplacesIt) {
    const fs::path file = root_ / "save.data";
    Files::WriteAllText(file, "old");
    // A hard link keeps seeing the file that was there: the write must not have changed it in place.
    fs::create_hard_link(file, root_ / "before.data");

    Files::WriteAllText(file, "new");

    EXPECT_EQ(Files::ReadAllText(root_ / "before.data"), "old");
    EXPECT_EQ(Files::ReadAllText(file), "new");
}

TEST_F(FilesTest, AWriteSweepsTheTemporariesThatKilledWritesLeft) {
    // Process ids above the largest the system hands out belong to no process.
    const std::string dead = ".zelto-4194305-1.tmp";
    const std::string ownEarlier = ".zelto-" + std::to_string(::getpid()) + "-999.tmp";
    const std::string alive = ".zelto-1-1.tmp";  // the init process lives
    for (const std::string& name :
         {dead, ownEarlier, alive, std::string(".zelto-notes.tmp"), std::string("other.tmp")}) {
        std::ofstream(root_ / name) << "left";
    }
    fs::create_directory(root_ / "elsewhere");
    std::ofstream(root_ / "elsewhere" / dead) << "left";

    Files::WriteAllText(root_ / "save.data", "new");

    EXPECT_EQ(Names(root_),
              (std::vector<std::string>{alive, ".zelto-notes.tmp", "elsewhere", "other.tmp", "save.data"}));
    EXPECT_EQ(Names(root_ / "elsewhere"), std::vector<std::string>{dead});
}

TEST_F(FilesTest, AFailedWriteLeavesNoTemporaryFileBehind) {
    fs::create_directory(root_ / "target-is-a-directory");
    EXPECT_THROW(Files::WriteAllText(root_ / "target-is-a-directory", "text"), FileError);
    EXPECT_EQ(Names(root_), std::vector<std::string>{"target-is-a-directory"});
    EXPECT_TRUE(fs::is_empty(root_ / "target-is-a-directory"));
}

TEST_F(FilesTest, FailuresAreFileErrorsNamingThePathAndTheReason) {
    const fs::path missing = root_ / "missing.txt";
    const fs::path directory = root_ / "dir";
    fs::create_directory(directory);
    const fs::path endless = root_ / "endless";
    fs::create_symlink("/dev/zero", endless);
    const fs::path small = root_ / "small";
    Files::WriteAllText(small, "four");
    struct Case {
        const char* name;
        std::function<void()> operation;
        fs::path path;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"read missing", [&] { (void)Files::ReadAllBytes(missing); }, missing, "No such file"},
        {"read text of a directory", [&] { (void)Files::ReadAllText(directory); }, directory,
         "is a directory"},
        {"read a device", [&] { (void)Files::ReadAllBytes(endless); }, endless, "it is a device, not a file"},
        {"read text past the bound", [&] { (void)Files::ReadAllText(small, 3); }, small,
         "it is larger than 3 bytes"},
        {"read bytes past the bound", [&] { (void)Files::ReadAllBytes(small, 3); }, small,
         "it is larger than 3 bytes"},
        {"write into a missing directory", [&] { Files::WriteAllText(root_ / "none" / "f", "x"); },
         root_ / "none" / "f", "No such file"},
        {"delete a directory", [&] { Files::Delete(directory); }, directory, "is a directory"},
        {"rename missing", [&] { Files::Rename(missing, root_ / "other"); }, missing, "No such file"},
        {"list missing", [&] { (void)Files::List(missing); }, missing, "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.operation();
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path, c.path);
            EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
            EXPECT_NE(std::string(error.what()).find(c.path.string()), std::string::npos) << error.what();
        }
    }
}

TEST_F(FilesTest, ReadingAFifoIsAFileErrorWithoutWaitingForAWriter) {
    const fs::path path = root_ / "fifo";
    const Zelto::TestSupport::FifoWithoutWriter fifo(path);
    const auto read = [&](const std::function<void()>& operation) {
        try {
            operation();
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path, path);
            EXPECT_EQ(error.reason, "it is a FIFO, not a file");
        }
    };
    EXPECT_TRUE(fifo.ReturnsUnaided([&] { read([&] { (void)Files::ReadAllText(path); }); }));
    EXPECT_TRUE(fifo.ReturnsUnaided([&] { read([&] { (void)Files::ReadAllBytes(path); }); }));
}

TEST_F(FilesTest, APathHoldingANulByteIsRefused) {
    // Cut at the NUL, as the system would cut it, each names "save.data" in the test directory.
    const fs::path cut = root_ / std::string("save.data\0.old", 14);
    Files::WriteAllText(root_ / "save.data", "kept");
    const std::vector<std::function<void()>> operations = {
        [&] { Files::WriteAllText(cut, "lost"); },
        [&] { (void)Files::ReadAllText(cut); },
        [&] { Files::Delete(cut); },
        [&] { Files::Rename(cut, root_ / "moved"); },
        [&] { Files::Rename(root_ / "save.data", cut); },
        [&] { (void)Files::List(cut); },
    };
    for (std::size_t i = 0; i < operations.size(); ++i) {
        SCOPED_TRACE(i);
        try {
            operations[i]();
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path, cut);
            EXPECT_EQ(error.reason, "the path holds a NUL byte");
        }
    }
    EXPECT_FALSE(Files::Exists(cut));
    EXPECT_EQ(Names(root_), std::vector<std::string>{"save.data"});
    EXPECT_EQ(Files::ReadAllText(root_ / "save.data"), "kept");
}

TEST_F(FilesTest, ExistsIsTrueForFilesOnly) {
    Files::WriteAllText(root_ / "file", "x");
    fs::create_directory(root_ / "dir");
    EXPECT_TRUE(Files::Exists(root_ / "file"));
    EXPECT_FALSE(Files::Exists(root_ / "dir"));
    EXPECT_FALSE(Files::Exists(root_ / "missing"));
    EXPECT_FALSE(Files::Exists(root_ / "file" / "below-a-file"));
}

TEST_F(FilesTest, DeleteRemovesAFileAndIgnoresAMissingOne) {
    const fs::path path = root_ / "file";
    Files::WriteAllText(path, "x");
    Files::Delete(path);
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_NO_THROW(Files::Delete(path));
    EXPECT_NO_THROW(Files::Delete(root_ / "missing-dir" / "file"));
}

TEST_F(FilesTest, RenameMovesAndReplacesTheTarget) {
    Files::WriteAllText(root_ / "save", "new");
    Files::WriteAllText(root_ / "save.corrupt", "old");
    Files::Rename(root_ / "save", root_ / "save.corrupt");
    EXPECT_FALSE(Files::Exists(root_ / "save"));
    EXPECT_EQ(Files::ReadAllText(root_ / "save.corrupt"), "new");
}

TEST_F(FilesTest, ListGivesEntriesSortedByNameWithTheirLastWriteTimes) {
    Files::WriteAllText(root_ / "b.rec", "b");
    Files::WriteAllText(root_ / "a.rec", "a");
    fs::create_directory(root_ / "c");
    const fs::file_time_type older = fs::last_write_time(root_ / "a.rec") - std::chrono::hours(24);
    fs::last_write_time(root_ / "b.rec", older);

    const std::vector<FileEntry> entries = Files::List(root_);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "a.rec");
    EXPECT_EQ(entries[1].name, "b.rec");
    EXPECT_EQ(entries[2].name, "c");
    EXPECT_FALSE(entries[0].isDirectory);
    EXPECT_TRUE(entries[2].isDirectory);
    EXPECT_EQ(entries[0].lastWriteTime, fs::last_write_time(root_ / "a.rec"));
    EXPECT_EQ(entries[1].lastWriteTime, older);
    EXPECT_TRUE(Files::List(root_ / "c").empty());
}

}  // namespace
}  // namespace Engine
