// The built programs against their data directory as a hostile user can leave it: a FIFO for the
// analytics, a full disk, a second program on it, a save that cannot be written.

#include "app/data_directory_lock.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "tests/app/program_run.h"
#include "tests/app/window_screenshot.h"
#include "tests/lib/small_file_system.h"
#include "tests/lib/temp_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Zelto::App {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using Testing::Outcome;
using Testing::Quoted;
using Testing::RunShell;
using ::testing::StartsWith;

const std::filesystem::path Headless = ZELTO_DELIVERY_HEADLESS_PROGRAM;

/// The headless program on `dataDir`, its standard error joined to the output (left out without
/// `withErrors`); ended after `seconds` (then the status is 124) so that a run that waits fails
/// instead of hanging the test.
Outcome PlayOn(const std::filesystem::path& dataDir, const std::string& arguments, bool withErrors = true,
               int seconds = 300) {
    // `arguments` goes in unquoted so that the shell splits it into separate options, while the
    // two paths are quoted to stay one word each.
    return RunShell("timeout " + std::to_string(seconds) + " " + Quoted(Headless) + " --bot " + arguments +
                        " --data-dir " + Quoted(dataDir),
                    withErrors);
}

/// The lock older builds take on `directory` (on its lock file only), held by the test while it lives.
class OlderBuildsLock {
  public:
    // Read-only access is enough for flock, so this also works on a lock file the user may not
    // write. O_CLOEXEC matters because a flock belongs to the open file description: a program
    // started by the test would otherwise inherit it and could keep the lock alive after the
    // destructor. The checks are EXPECT, since gtest's ASSERT macros cannot be used in a
    // constructor.
    explicit OlderBuildsLock(const std::filesystem::path& directory)
        : fd_(::open((directory / DataDirectoryLock::LockFileName).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC,
                     0644)) {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    // Closing the only descriptor releases the flock.
    ~OlderBuildsLock() { ::close(fd_); }
    // A copy would share the descriptor number, and the first of the two to be destroyed would
    // drop the lock for both.
    OlderBuildsLock(const OlderBuildsLock&) = delete;
    OlderBuildsLock& operator=(const OlderBuildsLock&) = delete;

  private:
    int fd_;
};

/// The lock this build takes on `directory`, held by the test while it lives.
class ThisBuildsLock {
  public:
    // DataDirectoryLock takes no path, so the persistent data path has to be set before it is
    // constructed. The reset afterwards comes while the lock is already held, and the lock stays
    // held until this object goes.
    explicit ThisBuildsLock(const std::filesystem::path& directory) {
        Engine::Files::SetPersistentDataPath(directory);
        lock_.emplace();
        Engine::Files::ResetForTests();
    }

  private:
    // Optional so that the lock can be constructed in the constructor's body, after the path is
    // set, and not in the member initialisation before it.
    std::optional<DataDirectoryLock> lock_;
};

// The part shared by the refusals; what holds the lock follows in brackets and differs between the
// directory and the lock file.
std::string InUse(const std::filesystem::path& directory) {
    return directory.string() + ": the data directory is in use by another program of the game";
}

/// What a program started on `directory` says while an older build holds its lock file.
std::string InUseByAnOlderBuild(std::string_view program, const std::filesystem::path& directory) {
    return std::string(program) + ": " + InUse(directory) + " (it holds the lock on " +
           (directory / DataDirectoryLock::LockFileName).string() + ")";
}

struct AtTheLockFileName {
    // Becomes the suffix of the test's name, so it must be unique among the cases and made of
    // letters, digits or underscores.
    const char* name;
    /// Puts it at the lock file's name before the first lock is taken; the test removes it later.
    void (*make)(const std::filesystem::path& file);
    // Set where the case depends on permission bits, which root bypasses; the test is then skipped
    // for root.
    bool needsPermissions = false;
};

class DataDirectoryLockTest : public ::testing::TestWithParam<AtTheLockFileName> {};

TEST_P(DataDirectoryLockTest, WhateverStandsThereASecondLockOnTheDirectoryIsRefusedAsInUse) {
    if (GetParam().needsPermissions && ::geteuid() == 0) {
        GTEST_SKIP() << "running as root, where a file without read permission can still be opened";
    }
    const ZeltoLib::Testing::TempDirectory data;
    const std::filesystem::path file = data.path() / DataDirectoryLock::LockFileName;
    GetParam().make(file);
    Engine::Files::SetPersistentDataPath(data.path());
    // Capturing starts before the first lock is taken, so a warning from its constructor would be
    // seen.
    Engine::LogCapture log;
    const DataDirectoryLock first;
    EXPECT_TRUE(log.entries().empty()) << "the directory itself is locked, whatever stands at " << file;
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed while the first lock is held" : "as it stands");
        if (removed) {
            // Removes the entry itself: a link goes and its target stays, and for the case with
            // nothing there the call just returns false. A directory goes only while it is empty,
            // so this would throw if something had been put in it.
            std::filesystem::remove(file);
        }
        try {
            // Both locks are asked for by one process, so they must conflict even there. POSIX
            // record locks taken with fcntl would not, as they belong to the process.
            const DataDirectoryLock second;
            ADD_FAILURE() << "a second lock on " << data.path() << " was taken";
        } catch (const Engine::FileError& error) {
            EXPECT_THAT(error.what(),
                        StartsWith(InUse(data.path()) + " (it holds the lock on the directory)"));
        }
    }
    EXPECT_TRUE(log.entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DataDirectoryLockTest,
    ::testing::Values(
        AtTheLockFileName{"Nothing", [](const std::filesystem::path&) {}},
        AtTheLockFileName{"AnEmptyFile",
                          [](const std::filesystem::path& file) { std::ofstream(file).close(); }},
        AtTheLockFileName{
            "AFifo", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        AtTheLockFileName{"ADirectory",
                          [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
        AtTheLockFileName{"ALinkToAFile",
                          [](const std::filesystem::path& file) {
                              std::ofstream(file.parent_path() / "elsewhere").close();
                              // A relative link target is resolved from the link's own directory,
                              // so this points at the file made just before, beside the link.
                              std::filesystem::create_symlink("elsewhere", file);
                          }},
        AtTheLockFileName{
            "ALinkToTheDataDirectory",
            [](const std::filesystem::path& file) { std::filesystem::create_symlink(".", file); }},
        // As another user's file of mode 600 is to us.
        AtTheLockFileName{"AFileThisUserMayNotRead",
                          [](const std::filesystem::path& file) {
                              // The file is created first and then loses its permissions. The test
                              // can still remove it later, because deleting needs write permission
                              // on the directory and not on the file.
                              std::ofstream(file).close();
                              std::filesystem::permissions(file, std::filesystem::perms::none);
                          },
                          true}),
    [](const ::testing::TestParamInfo<AtTheLockFileName>& info) { return info.param.name; });

TEST(DataDirectory, WhereTheDirectoryCannotBeLockedAWarningSaysWhatStillKeepsASecondProgramOff) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root, where a directory without read permission can still be opened";
    }
    for (const bool lockFileReadable : {true, false}) {
        SCOPED_TRACE(lockFileReadable ? "the lock file can be locked" : "nor can the lock file");
        const ZeltoLib::Testing::TempDirectory data;
        const std::filesystem::path file = data.path() / DataDirectoryLock::LockFileName;
        std::ofstream(file).close();
        if (!lockFileReadable) {
            std::filesystem::permissions(file, std::filesystem::perms::none);
        }
        // Play could go on in it, but it cannot be opened to be locked, as on a file system without locks.
        std::filesystem::permissions(
            data.path(), std::filesystem::perms::owner_write | std::filesystem::perms::owner_exec);
        // With write and execute but no read permission, files in the directory can still be
        // opened and created by name, while opening the directory itself for reading is refused.
        Engine::Files::SetPersistentDataPath(data.path());
        // Left without its closing bracket because the two outcomes go on differently: one closes
        // it at once, the other first adds why the lock file failed too.
        const std::string unlocked = "The data directory cannot be locked (" + data.path().string() +
                                     ": cannot open it: Permission denied";
        Engine::LogCapture log;
        {
            const DataDirectoryLock first;
            if (lockFileReadable) {
                // ElementsAre with one element also demands that this is the only warning.
                EXPECT_THAT(log.Messages(Engine::LogLevel::Warning),
                            ElementsAre(unlocked + "); only the lock on " + file.string() +
                                        " keeps another program of the game off it, and only while that file "
                                        "stays."));
                try {
                    const DataDirectoryLock second;
                    ADD_FAILURE() << "a second lock on " << data.path() << " was taken";
                } catch (const Engine::FileError& error) {
                    EXPECT_THAT(error.what(), StartsWith(InUse(data.path()) + " (it holds the lock on " +
                                                         file.string() + ")"));
                }
            } else {
                // No second lock is tried in this round: neither the directory nor the file could
                // be locked, so nothing would turn it away.
                EXPECT_THAT(log.Messages(Engine::LogLevel::Warning),
                            ElementsAre(unlocked + "; " + file.string() +
                                        ": cannot open it: Permission denied); another program of the game "
                                        "playing on it at the same time would not be kept off."));
            }
        }
        // Gives read permission back once the lock is gone, since the temporary directory's
        // contents cannot be listed for deletion without it.
        std::filesystem::permissions(data.path(), std::filesystem::perms::owner_all);
    }
}

TEST(DataDirectory, AnAnalyticsFileThatIsAFifoIsNeverWaitedOnAndPlayGoesOn) {
    const ZeltoLib::Testing::TempDirectory data;
    const std::filesystem::path fifo = data.path() / "analytics.jsonl";
    // Nothing reads this FIFO, and an ordinary blocking open for writing waits until a reader
    // comes. A run that did so would be ended after the 60 seconds given below and show status 124
    // instead of 0.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Outcome run = PlayOn(data.path(), "--levels 1", true, 60);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("\nlevel 0: completed"));
    EXPECT_THAT(run.output,
                HasSubstr("[warning] analytics: cannot append to " + fifo.string() + ": it is a FIFO\n"));
    // symlink_status looks at the entry itself, so this shows that the FIFO was neither replaced
    // by a regular file nor removed.
    EXPECT_EQ(std::filesystem::symlink_status(fifo).type(), std::filesystem::file_type::fifo);
}

TEST(DataDirectory, ASecondProgramOnADirectoryInUseSaysSoAndStopsWithStatus1TouchingNothing) {
    const ZeltoLib::Testing::TempDirectory data;
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "held by an older build" : "held by this build");
        {
            // Just one of the two is filled in each round, and both end with this block, so the
            // run after it finds the directory free.
            std::optional<ThisBuildsLock> ours;
            std::optional<OlderBuildsLock> theirs;
            if (older) {
                theirs.emplace(data.path());
            } else {
                ours.emplace(data.path());
            }
            const Outcome second = PlayOn(data.path(), "--levels 1 --from 500");
            EXPECT_EQ(second.status, 1);
            EXPECT_THAT(second.output,
                        StartsWith(older ? InUseByAnOlderBuild("delivery-headless", data.path())
                                         : "delivery-headless: " + InUse(data.path()) +
                                               " (it holds the lock on the directory)"));
            // The refusal has to come before anything is written, so neither the save nor the
            // analytics may exist.
            EXPECT_FALSE(std::filesystem::exists(data.path() / "zelto.data"));
            EXPECT_FALSE(std::filesystem::exists(data.path() / "analytics.jsonl"));
        }
        // The same arguments now succeed, which shows that the lock alone caused the refusal.
        const Outcome after = PlayOn(data.path(), "--levels 1 --from 500");
        EXPECT_EQ(after.status, 0) << after.output;
        // The next round again expects these files to be absent, so what this successful run wrote
        // is cleared.
        std::filesystem::remove(data.path() / "zelto.data");
        std::filesystem::remove(data.path() / "analytics.jsonl");
    }
}

TEST(DataDirectory, ALockFileThisUserMayNotWriteStillKeepsASecondProgramOff) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root, where a file without write permission can still be written";
    }
    // As a run under another user (sudo) leaves it.
    const ZeltoLib::Testing::TempDirectory data;
    const std::filesystem::path file = data.path() / DataDirectoryLock::LockFileName;
    std::ofstream(file).close();
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    // The file already exists and is opened read-only, so the missing write permission does not
    // stop the test from locking it.
    const OlderBuildsLock lock(data.path());
    const Outcome second = PlayOn(data.path(), "--levels 1 --from 500");
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_THAT(second.output, StartsWith(InUseByAnOlderBuild("delivery-headless", data.path())));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "zelto.data"));
}

// The shell polls up to 600 times, 0.1 seconds apart, until analytics.jsonl is not empty, so the
// second run meets a first one that is already playing. `kill -9` leaves the first run no chance
// to clean up, so its lock must end with the process; `wait` makes sure that the process is gone
// before the third run starts.
TEST(DataDirectory, TheLockOfAProgramThatWasKilledDoesNotBlock) {
    const ZeltoLib::Testing::TempDirectory data;
    // The first run is playing (its first report is out) when the second starts; then it is killed.
    const Outcome runs = RunShell(
        "{ d=" + Quoted(data.path()) + "; h=" + Quoted(Headless) +
        "; \"$h\" --bot --levels 200 --data-dir \"$d\" >/dev/null 2>&1 & first=$!; "
        "for i in $(seq 600); do [ -s \"$d/analytics.jsonl\" ] && break; sleep 0.1; done; "
        "\"$h\" --bot --levels 1 --from 500 --data-dir \"$d\" >/dev/null 2>&1; echo \"second $?\"; "
        "kill -9 $first; wait $first; "
        "timeout 300 \"$h\" --bot --levels 1 --from 500 --data-dir \"$d\" 2>/dev/null; echo \"third $?\"; }");
    EXPECT_THAT(runs.output, HasSubstr("second 1\n"));
    EXPECT_THAT(runs.output, HasSubstr("\nlevel 500: completed"));
    EXPECT_THAT(runs.output, HasSubstr("third 0\n"));
    // Run without --from, so the level comes from the save: the third run completed level 500 and
    // this one must start at 501. Errors are left out so that the level's line comes first.
    const Outcome next = PlayOn(data.path(), "--levels 1", false);
    EXPECT_THAT(next.output, StartsWith("level 501: ")) << "the third run's progress was saved";
}

TEST(DataDirectory, TheWindowProgramOnADirectoryInUseSaysSoAndStopsWithStatus1) {
    if (const std::optional<std::string> missing = Testing::NoVirtualDisplay()) {
        GTEST_SKIP() << *missing;
    }
    const ZeltoLib::Testing::TempDirectory data;
    // Held by the test process itself, so the window program meets the lock of another process.
    const ThisBuildsLock lock(data.path());
    const Outcome window =
        Testing::RunOnVirtualDisplay(ZELTO_DELIVERY_PROGRAM, "--frames 30 --data-dir " + Quoted(data.path()));
    EXPECT_EQ(window.status, 1) << window.output;
    EXPECT_THAT(window.output, HasSubstr("delivery: " + InUse(data.path())));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "zelto.data"));
}

TEST(DataDirectory, ALevelCompletedBeforeASaveFailedIsReported) {
    const ZeltoLib::Testing::TempDirectory data;
    // The link points into a directory that does not exist, so opening it finds no save and
    // writing through it cannot create one.
    std::filesystem::create_symlink("missing/zelto.data", data.path() / "zelto.data");
    const Outcome run = PlayOn(data.path(), "--levels 3 --json", false);
    EXPECT_EQ(run.status, 1);
    // Only the first line is parsed, as the summary after it is not JSON. That works because
    // standard error was left out of the output.
    const nlohmann::json first = nlohmann::json::parse(run.output.substr(0, run.output.find('\n')));
    EXPECT_EQ(first.at("level"), 0);
    EXPECT_EQ(first.at("result"), "completed");
    EXPECT_GT(first.at("frames"), 0);
    // Three levels were asked for but one is counted: the run stops at the failed save, yet still
    // reports the level finished before it.
    EXPECT_THAT(run.output,
                HasSubstr("\n1 level from level 0, seed 0, skill 1: 1 completed, 0 failed, 0 unfinished; "));
}

TEST(DataDirectory, OnADiskTheAnalyticsFilledTheProgressOfEveryLevelIsSaved) {
    const ZeltoLib::Testing::SmallFileSystem disk(64 * 1024);
    if (disk.unavailable()) {
        GTEST_SKIP() << *disk.unavailable();
    }
    // Reports of earlier runs take every byte left.
    {
        std::ofstream reports(disk.path() / "analytics.jsonl", std::ios::binary);
        // The raw string keeps the JSON's quotes unescaped; the newline is a separate ordinary
        // literal, because inside a raw string it would be a backslash and an n.
        const std::string line = R"({"event":"GameStarted","level":"1"})"
                                 "\n";
        // Flushing after each line brings a full disk to light as a failed stream, which ends the
        // loop; buffered writes would report it later. The enclosing block closes the file before
        // the program starts.
        while (reports << line << std::flush) {
        }
    }
    const Outcome run = PlayOn(disk.path(), "--levels 3");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("3 levels from level 0, seed 0, skill 1: 3 completed"));
    // The space for the save comes from deleting the analytics file, which the run must report
    // without logging an error.
    EXPECT_THAT(run.output, HasSubstr("analytics: removed " + (disk.path() / "analytics.jsonl").string()));
    EXPECT_THAT(run.output, Not(HasSubstr("[error]")));
    // A fresh run that starts at level 3 shows that the progress of levels 0 to 2 reached the
    // disk.
    const Outcome next = PlayOn(disk.path(), "--levels 1", false);
    EXPECT_THAT(next.output, StartsWith("level 3: ")) << next.output;
}

}  // namespace
}  // namespace Zelto::App
