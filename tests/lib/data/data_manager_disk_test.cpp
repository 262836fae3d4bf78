// The store against what a disk and a data directory can hold: saves that fail, files that cannot be
// read or are not files, damaged files that pile up or cannot be moved.

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/services/analytics.h"
#include "lib/data/data_manager.h"
#include "lib/data/detail/record_stream.h"
#include "lib/data/detail/save_file_source.h"
#include "lib/data/detail/set_aside_name.h"
#include "tests/lib/blocked_save.h"
#include "tests/lib/full_quota.h"
#include "tests/lib/small_file_system.h"
#include "tests/lib/temp_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <utility>
#include <vector>

namespace ZeltoLib::DataManagement {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Bytes = std::vector<std::uint8_t>;
using Testing::SaveBlock;

// The tests save only values above 0 under this key and read it with a default of 0, so reading 0
// means that nothing was loaded.
constexpr const char* Progress = "last_unlocked_level";

// Gives each test an empty data directory of its own and points the store at it before the first
// use. The store's state is static, so it outlives the fixture and has to be reset by hand.
class DataManagerDiskTest : public ::testing::Test {
  protected:
    DataManagerDiskTest() { Engine::Files::SetPersistentDataPath(dir_.path()); }
    ~DataManagerDiskTest() override {
        DataManager::ResetForTests();
        // A test that made the directory read-only may have stopped half-way; it must still go.
        std::error_code ignored;
        // Runs before dir_ is destroyed, which removes the directory. The overload with an error
        // code is used because an exception leaving a destructor would end the program; adding the
        // bits leaves the others as they are.
        std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }

    [[nodiscard]] std::filesystem::path SavePath() const { return dir_.path() / "zelto.data"; }
    [[nodiscard]] std::filesystem::path InDirectory(const std::string& name) const {
        return dir_.path() / name;
    }

    /// What a new run of the game sees: nothing loaded, the file as the last run left it.
    static void Restart() { DataManager::ResetForTests(); }

    /// A save file holding the progress `level`, as an earlier run left it; its bytes.
    Bytes SaveProgress(int level) const {
        // Goes through the store itself, so the file has the real format. The reset at the end
        // makes the next read come from disk and not from memory, and the returned bytes let a
        // test check later that the file was not touched.
        DataManager::SetInt(Progress, level);
        DataManager::Save();
        Restart();
        return Testing::ReadBytes(SavePath());
    }

    Testing::TempDirectory dir_;
};

/// The one message at `level` (and nothing else): a failed save logs one error, a file that cannot be
/// read one warning; it must name the file and say why.
void ExpectOneNaming(const Engine::LogCapture& log, Engine::LogLevel level, const std::string& path,
                     const std::string& reason) {
    // The ASSERT protects messages[0] but leaves only this function, so the calling test runs on
    // after a failure. Comparing the number of all entries with 1 also rules out messages at other
    // levels.
    const std::vector<std::string> messages = log.Messages(level);
    ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_THAT(messages[0], HasSubstr(path));
    EXPECT_THAT(messages[0], HasSubstr(reason));
}

// One way to make a save fail, with the text of the system error it must lead to.
struct FailedSave {
    SaveBlock block;
    /// What the logged reason says.
    const char* reason;
};

class FailedSaveTest : public DataManagerDiskTest, public ::testing::WithParamInterface<FailedSave> {};

// A failed save must lose nothing: the old file stays, the new values stay in memory, and a later
// save writes them without their being set again.
TEST_P(FailedSaveTest, IsLoggedOnceKeepsTheOldFileAndTheNextSaveWritesEverything) {
    if (!Testing::Blocks(GetParam().block)) {
        GTEST_SKIP() << "running as root, where a read-only directory can still be written";
    }
    const Bytes old = SaveProgress(2);
    DataManager::SetInt(Progress, 3);
    // Makes the new content much larger than the old and adds a second key, so a retry that wrote
    // only part of the data would show at the end.
    DataManager::SetString("name", std::string(500, 'n'));
    {
        // The obstacle lasts as long as this object, so the closing brace clears the way for the
        // second save.
        const Testing::BlockedSave blocked(dir_.path(), "zelto.data", GetParam().block);
        Engine::LogCapture log;
        EXPECT_FALSE(DataManager::TrySave());
        ExpectOneNaming(log, Engine::LogLevel::Error, SavePath().string(), GetParam().reason);
    }
    EXPECT_EQ(Testing::ReadBytes(SavePath()), old) << "the old file stays whole";
    EXPECT_EQ(DataManager::GetInt(Progress, 0), 3) << "memory keeps what was not written";

    // No value has changed since the failure. The store must still count its data as unsaved and
    // write both keys, this time without logging anything.
    Engine::LogCapture log;
    EXPECT_TRUE(DataManager::TrySave());
    EXPECT_TRUE(log.entries().empty());
    Restart();
    EXPECT_EQ(DataManager::GetInt(Progress, 0), 3);
    EXPECT_EQ(DataManager::GetString("name", "").size(), 500u);
}

// The reasons are the system's texts for the error codes EFBIG, EISDIR, ENOENT and EACCES, so the
// log must pass on the real cause and not just say that saving failed.
INSTANTIATE_TEST_SUITE_P(Blocks, FailedSaveTest,
                         ::testing::Values(FailedSave{SaveBlock::DiskFull, "File too large"},
                                           FailedSave{SaveBlock::DirectoryInItsPlace, "Is a directory"},
                                           FailedSave{SaveBlock::DanglingLink, "No such file or directory"},
                                           FailedSave{SaveBlock::ReadOnlyDirectory, "Permission denied"}),
                         [](const ::testing::TestParamInfo<FailedSave>& info) {
                             return Testing::ToString(info.param.block);
                         });

// A file that cannot be read may still hold good progress. The store therefore plays on with empty
// data but refuses to write over the file for the rest of the run.
TEST_F(DataManagerDiskTest, AFileThatCannotBeReadIsKeptAndNeverOverwritten) {
    if (!Testing::PermissionsBind()) {
        GTEST_SKIP() << "running as root, where a file without read permission can still be read";
    }
    const Bytes old = SaveProgress(5);
    std::filesystem::permissions(SavePath(), std::filesystem::perms::none);
    {
        Engine::LogCapture log;
        EXPECT_EQ(DataManager::GetInt(Progress, 0), 0) << "play starts from empty data";
        ExpectOneNaming(log, Engine::LogLevel::Warning, SavePath().string(), "Permission denied");
    }
    DataManager::SetInt(Progress, 1);
    // Tried twice because the refusal has to last: the first failed attempt must not clear the way
    // for the second, and each one logs its own error.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Engine::LogCapture log;
        EXPECT_FALSE(DataManager::TrySave());
        ExpectOneNaming(log, Engine::LogLevel::Error, SavePath().string(), "could not be read");
    }
    // Save() reports the same refusal by throwing, where TrySave() returns false and logs.
    EXPECT_THROW(DataManager::Save(), Engine::FileError);
    // Permission back, the next run reads the file as it was.
    std::filesystem::permissions(SavePath(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The bytes can be compared only now that reading is allowed again. They still hold 5; the 1
    // set above lived in memory only and is gone after the restart.
    EXPECT_EQ(Testing::ReadBytes(SavePath()), old);
    Restart();
    EXPECT_EQ(DataManager::GetInt(Progress, 0), 5);
}

struct KeptFile {
    const char* name;
    /// Puts a save file in place that the store keeps as it is.
    void (*make)(const Testing::TempDirectory& dir, const std::filesystem::path& save);
    // True where the case relies on permission bits, which do not bind root; the test is then
    // skipped.
    bool needsPermissions;
};

class KeptFileTest : public DataManagerDiskTest, public ::testing::WithParamInterface<KeptFile> {};

// The store refuses to save only to protect the file it found. Once that file is gone there is
// nothing left to protect, and saving must work again within the same run.
TEST_P(KeptFileTest, TakenAwayMidRunLetsEverySaveAfterThrough) {
    if (GetParam().needsPermissions && !Testing::PermissionsBind()) {
        GTEST_SKIP() << "running as root, where a file without read permission can still be read";
    }
    GetParam().make(dir_, SavePath());
    {
        Engine::LogCapture log;
        // The warning and the error of this block are captured but not checked here; only the
        // refused save matters.
        DataManager::SetInt(Progress, 1);
        EXPECT_FALSE(DataManager::TrySave()) << "kept";
    }
    std::filesystem::remove(SavePath());
    // Three saves, not one: from the second on, the file in place is the one the store wrote
    // itself, and it must not be taken for the kept file.
    for (int level = 2; level <= 4; ++level) {
        SCOPED_TRACE("save " + std::to_string(level));
        DataManager::SetInt(Progress, level);
        Engine::LogCapture log;
        EXPECT_TRUE(DataManager::TrySave());
        EXPECT_TRUE(log.entries().empty());
    }
    Restart();
    EXPECT_EQ(DataManager::GetInt(Progress, 0), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeptFileTest,
    ::testing::Values(KeptFile{"NoReadPermission",
                               [](const Testing::TempDirectory& dir, const std::filesystem::path& save) {
                                   // Written first and locked afterwards, since writing needs the
                                   // permissions that the next line takes away.
                                   dir.Write(save.filename().string(), std::string_view("unread"));
                                   std::filesystem::permissions(save, std::filesystem::perms::none);
                               },
                               true},
                      KeptFile{"DamagedWhereNoNameIsLeftToSetItAside",
                               [](const Testing::TempDirectory& dir, const std::filesystem::path& save) {
                                   // With a directory at each name for damaged files there is
                                   // neither a free name nor a file to replace, so the damaged
                                   // file has to stay where it is.
                                   Testing::FillTheSetAsideNamesWithDirectories(dir.path());
                                   dir.Write(save.filename().string(), std::string_view("damaged"));
                               },
                               false}),
    [](const ::testing::TestParamInfo<KeptFile>& info) { return info.param.name; });

struct UnmovableDamage {
    const char* name;
    /// Sets the directory up so that the damaged save file cannot be moved aside.
    void (*prepare)(const Testing::TempDirectory& dir);
    bool needsPermissions;
};

class UnmovableDamageTest : public DataManagerDiskTest,
                            public ::testing::WithParamInterface<UnmovableDamage> {};

// When a damaged file cannot be moved away, saving would destroy the only copy. The store keeps
// it, starts empty and refuses to save.
TEST_P(UnmovableDamageTest, IsKeptWherePlayStartsFromEmptyDataAndNoSaveReplacesIt) {
    if (GetParam().needsPermissions && !Testing::PermissionsBind()) {
        GTEST_SKIP() << "running as root, where a read-only directory can still be written";
    }
    // The encoding and the JSON are both well formed; only the content disagrees, with one value
    // and no key for it. The damage is thus found after decoding, and the warning must give the
    // counts: 0 keys for 1 values.
    const Bytes damaged = detail::EncodeRecordStream(R"({"intValues":[7],"intKeys":[]})");
    dir_.Write("zelto.data", damaged);
    // Comes after the write, because no file could be created in a directory already made
    // read-only.
    GetParam().prepare(dir_);
    {
        Engine::LogCapture log;
        // The default, not the 7 in the file: a damaged file is not used in part.
        EXPECT_EQ(DataManager::GetInt(Progress, 0), 0);
        ExpectOneNaming(log, Engine::LogLevel::Warning, SavePath().string(), "cannot be set aside");
        EXPECT_THAT(log.Messages(Engine::LogLevel::Warning)[0],
                    HasSubstr("intKeys holds 0 keys for 1 values"));
    }
    {
        Engine::LogCapture log;
        EXPECT_FALSE(DataManager::TrySave());
        ExpectOneNaming(log, Engine::LogLevel::Error, SavePath().string(), "not replaced");
    }
    EXPECT_EQ(Testing::ReadBytes(SavePath()), damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Directories, UnmovableDamageTest,
    ::testing::Values(UnmovableDamage{"EveryNameADirectory",
                                      [](const Testing::TempDirectory& dir) {
                                          Testing::FillTheSetAsideNamesWithDirectories(dir.path());
                                      },
                                      false},
                      UnmovableDamage{"ReadOnlyDirectory",
                                      [](const Testing::TempDirectory& dir) {
                                          // The directory can still be listed and entered, so the
                                          // save file is read as usual. Renaming it needs write
                                          // permission on the directory, and that is what is
                                          // missing.
                                          std::filesystem::permissions(
                                              dir.path(), std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_exec);
                                      },
                                      true}),
    [](const ::testing::TestParamInfo<UnmovableDamage>& info) { return info.param.name; });

// Damaged files are kept for as long as there are names. After that the last name is used again,
// so the earliest files survive together with the newest.
TEST_F(DataManagerDiskTest, EachDamagedFileIsKeptUnderANameOfItsOwnUpToABound) {
    const std::vector<std::string> names = {"zelto.data.corrupt", "zelto.data.corrupt.1",
                                            "zelto.data.corrupt.2", "zelto.data.corrupt.3",
                                            "zelto.data.corrupt.4"};
    // Ties the list to the store's bound: changing the bound fails here first and not somewhere in
    // the loop.
    ASSERT_EQ(names.size(), static_cast<std::size_t>(detail::MostSetAsideFiles));
    const auto damaged = [](int run) { return "damaged in run " + std::to_string(run); };
    // Seven runs for five names: runs 0 to 4 each take a free name, and runs 5 and 6 both have to
    // replace a file.
    for (int run = 0; run < 7; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        dir_.Write("zelto.data", damaged(run));
        Restart();
        Engine::LogCapture log;
        DataManager::Load();
        const std::vector<std::string> warnings = log.Messages(Engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        // Run 2 goes to slot 2, "zelto.data.corrupt.2"; runs 4, 5 and 6 all go to slot 4, the last
        // name.
        const std::size_t slot = std::min<std::size_t>(static_cast<std::size_t>(run), names.size() - 1);
        EXPECT_THAT(warnings[0], HasSubstr(InDirectory(names[slot]).string()));
        // Run 4 also lands on the last name but finds it free, so the warning speaks of replacing
        // only from run 5 on.
        EXPECT_EQ(warnings[0].find("replaced") != std::string::npos, run >= 5) << warnings[0];
    }
    // The first four and the newest.
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        const std::string text = damaged(static_cast<int>(i));
        EXPECT_EQ(Testing::ReadBytes(InDirectory(names[i])), Bytes(text.begin(), text.end())) << names[i];
    }
    // Text of run 6; those of runs 4 and 5 stood under the same name and were replaced in turn.
    const std::string newest = damaged(6);
    EXPECT_EQ(Testing::ReadBytes(InDirectory(names.back())), Bytes(newest.begin(), newest.end()));
    // The name a sixth file would get if the numbering went on past the bound.
    EXPECT_FALSE(std::filesystem::exists(InDirectory("zelto.data.corrupt.5")));
}

struct SetAsideNames {
    const char* name;
    /// Sets up the names for damaged files as earlier runs (or the player) left them.
    void (*prepare)(const Testing::TempDirectory& dir);
    /// Where the damaged file goes, and whether a file set aside before is replaced there.
    const char* destination;
    bool replaces;
};

class SetAsideNamesTest : public DataManagerDiskTest, public ::testing::WithParamInterface<SetAsideNames> {};

// The names may be taken by files, directories or links. The store must pick the first free one,
// or else the last one it can replace, and leave the rest alone.
TEST_P(SetAsideNamesTest, TheDamagedFileGoesToTheNextUsableNameTheWarningNamesItAndSavesGoOn) {
    GetParam().prepare(dir_);
    // Taken before the damaged file is written, so that file is not in the list. symlink_status
    // looks at a link itself, which also records a link that leads nowhere.
    std::vector<std::pair<std::filesystem::path, std::filesystem::file_status>> before;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(dir_.path())) {
        before.emplace_back(entry.path(), entry.symlink_status());
    }
    dir_.Write("zelto.data", std::string_view("damaged"));
    const std::filesystem::path destination = InDirectory(GetParam().destination);
    {
        Engine::LogCapture log;
        DataManager::Load();
        const std::vector<std::string> warnings = log.Messages(Engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        // The space at the end matters: without it, an expected "zelto.data.corrupt" would also
        // match a move to "zelto.data.corrupt.1".
        EXPECT_THAT(warnings[0], HasSubstr("moved to " + destination.string() + " "));
        if (GetParam().replaces) {
            EXPECT_THAT(warnings[0],
                        HasSubstr("the one set aside before at " + destination.string() + " was replaced"));
        } else {
            EXPECT_THAT(warnings[0], Not(HasSubstr("replaced")));
        }
    }
    EXPECT_EQ(Testing::ReadBytes(destination), Bytes({'d', 'a', 'm', 'a', 'g', 'e', 'd'}));
    for (const auto& [path, status] : before) {
        // The destination may rightly have changed, so it is left out. For the others the kind of
        // entry is compared, not the content.
        if (path != destination) {
            EXPECT_EQ(std::filesystem::symlink_status(path).type(), status.type())
                << path << " stays as it was";
        }
    }
    // With the damaged file out of the way the normal name is free, so saving works within the
    // same run.
    DataManager::SetInt(Progress, 6);
    EXPECT_TRUE(DataManager::TrySave());
    Restart();
    EXPECT_EQ(DataManager::GetInt(Progress, 0), 6);
}

/// Writes "older" at each of `names`.
template <std::size_t N>
void WriteOlder(const Testing::TempDirectory& dir, const char* const (&names)[N]) {
    for (const char* name : names) {
        dir.Write(name, std::string_view("older"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Directories, SetAsideNamesTest,
    ::testing::Values(SetAsideNames{"AllTakenTheLastIsReplaced",
                                    [](const Testing::TempDirectory& dir) {
                                        WriteOlder(dir, {"zelto.data.corrupt", "zelto.data.corrupt.1",
                                                         "zelto.data.corrupt.2", "zelto.data.corrupt.3",
                                                         "zelto.data.corrupt.4"});
                                    },
                                    "zelto.data.corrupt.4", true},
                      SetAsideNames{"AllTakenTheLastADirectoryIsPassedOver",
                                    [](const Testing::TempDirectory& dir) {
                                        WriteOlder(dir, {"zelto.data.corrupt", "zelto.data.corrupt.1",
                                                         "zelto.data.corrupt.2", "zelto.data.corrupt.3"});
                                        // Writing a file inside turns the last name into a
                                        // directory that is not empty, which a file cannot
                                        // replace. The choice falls back to .3, the last name held
                                        // by a plain file.
                                        dir.Write("zelto.data.corrupt.4/inside", std::string_view("kept"));
                                    },
                                    "zelto.data.corrupt.3", true},
                      SetAsideNames{"AGapIsFilledFirst",
                                    [](const Testing::TempDirectory& dir) {
                                        // Only .1 is free. It is taken although later names are in
                                        // use, and nothing is replaced.
                                        WriteOlder(dir, {"zelto.data.corrupt", "zelto.data.corrupt.2",
                                                         "zelto.data.corrupt.3", "zelto.data.corrupt.4"});
                                    },
                                    "zelto.data.corrupt.1", false},
                      SetAsideNames{"ADirectoryIsNoFreeName",
                                    [](const Testing::TempDirectory& dir) {
                                        dir.Write("zelto.data.corrupt/inside", std::string_view("kept"));
                                    },
                                    "zelto.data.corrupt.1", false},
                      SetAsideNames{"ADanglingLinkIsNoFreeName",
                                    [](const Testing::TempDirectory& dir) {
                                        // A check that follows links would find nothing at this
                                        // name and call it free. The link itself takes up the
                                        // name, so the damaged file goes to .1.
                                        std::filesystem::create_symlink("missing/nowhere",
                                                                        dir.path() / "zelto.data.corrupt");
                                    },
                                    "zelto.data.corrupt.1", false}),
    [](const ::testing::TestParamInfo<SetAsideNames>& info) { return info.param.name; });

/// How the space for the data runs out.
enum class FullSpace {
    /// The disk (a small file system): ENOSPC.
    Disk,
    /// This user's quota on it: EDQUOT.
    Quota,
};

class FullSpaceTest : public DataManagerDiskTest, public ::testing::WithParamInterface<FullSpace> {};

// Analytics reports and progress share one small space. When it is full, a save must delete the
// reports and still succeed, so that progress is never lost to them.
TEST_P(FullSpaceTest, TheAnalyticsMakeRoomForTheProgressOfEveryLevel) {
    // 64 KiB, little enough for the reports of 1000 levels to fill it; the check after the loop
    // confirms that they did.
    constexpr std::size_t Room = 64 * 1024;
    // Only one of the two is made. Both are declared out here so that it lasts for the whole test
    // and not just for its branch.
    std::optional<Testing::SmallFileSystem> disk;
    std::optional<Testing::FullQuota> quota;
    if (GetParam() == FullSpace::Disk) {
        disk.emplace(Room);
        if (disk->unavailable()) {
            GTEST_SKIP() << *disk->unavailable();
        }
        // Moves the data away from the fixture's directory, before the analytics or the store are
        // first used here. In the quota case the directory stays and only its space is limited.
        Engine::Files::SetPersistentDataPath(disk->path());
    } else {
        quota.emplace(dir_.path(), Room);
    }
    const std::filesystem::path directory = Engine::Files::PersistentDataPath();
    // The fixture resets the store but not the analytics, so reports from earlier tests have to be
    // cleared here.
    Engine::Analytics::ResetForTests();
    constexpr int Levels = 1000;
    Engine::LogCapture log;
    int savesThatMadeRoom = 0;
    for (int level = 0; level < Levels; ++level) {
        // A level's reports and its save, in the order the game makes them.
        Engine::Analytics::GameStarted(std::to_string(level));
        DataManager::SetInt(Progress, level + 1);
        // Counted after GameStarted and just before the save, so a higher number afterwards can
        // only come from this save.
        const std::size_t warnings = log.Messages(Engine::LogLevel::Warning).size();
        ASSERT_TRUE(DataManager::TrySave())
            << "level " << level << ": " << ::testing::PrintToString(log.Messages(Engine::LogLevel::Error));
        const std::vector<std::string> after = log.Messages(Engine::LogLevel::Warning);
        if (after.size() > warnings) {
            ASSERT_THAT(after.back(),
                        HasSubstr("analytics: removed " + (directory / "analytics.jsonl").string()));
            ++savesThatMadeRoom;
            // The save that made room wrote this level, not only said so: a new run reads it.
            Restart();
            ASSERT_EQ(DataManager::GetInt(Progress, 0), level + 1) << "level " << level;
        }
        // Reported after the save, so the space left goes on shrinking before the next level's
        // save needs it.
        Engine::Analytics::GameFinished(true, 0.0f, std::to_string(level));
    }
    // If no save ever had to make room, the loop would pass without testing anything.
    EXPECT_GT(savesThatMadeRoom, 0) << "the reports filled the " << (disk ? "disk" : "quota");
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
    Restart();
    EXPECT_EQ(DataManager::GetInt(Progress, 0), Levels);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FullSpaceTest, ::testing::Values(FullSpace::Disk, FullSpace::Quota),
                         [](const ::testing::TestParamInfo<FullSpace>& info) {
                             return info.param == FullSpace::Disk ? "DiskFull" : "QuotaFull";
                         });

struct NotASaveFile {
    const char* name;
    /// Puts it in place of the save file.
    void (*make)(const std::filesystem::path& save);
    // What must stand at the new name afterwards. For the links this is the link's own type, not
    // that of its target.
    std::filesystem::file_type type;
    const char* reason;
};

class NotASaveFileTest : public DataManagerDiskTest, public ::testing::WithParamInterface<NotASaveFile> {};

// Something other than a usable file at the save path must be recognised before it is opened. It
// is moved aside whole, and its name becomes free for a real file.
TEST_P(NotASaveFileTest, IsSetAsideWithoutBeingReadAndTheNextSaveWritesAFile) {
    GetParam().make(SavePath());
    {
        Engine::LogCapture log;
        // A FIFO opened for reading would wait for a writer here, an endless device fill memory.
        EXPECT_EQ(DataManager::GetInt(Progress, 0), 0);
        const std::vector<std::string> warnings = log.Messages(Engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_THAT(warnings[0], HasSubstr(GetParam().reason));
        EXPECT_THAT(warnings[0], HasSubstr(InDirectory("zelto.data.corrupt").string()));
    }
    // symlink_status does not follow links, so a link has to arrive as a link; status() would
    // report the device, or fail on a loop.
    EXPECT_EQ(std::filesystem::symlink_status(InDirectory("zelto.data.corrupt")).type(), GetParam().type)
        << "moved as it was";
    DataManager::SetInt(Progress, 4);
    EXPECT_TRUE(DataManager::TrySave());
    Restart();
    EXPECT_EQ(DataManager::GetInt(Progress, 0), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotASaveFileTest,
    ::testing::Values(NotASaveFile{"AFifo",
                                   [](const std::filesystem::path& save) {
                                       ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0);
                                   },
                                   std::filesystem::file_type::fifo, "FIFO"},
                      NotASaveFile{"ADirectory",
                                   [](const std::filesystem::path& save) {
                                       // Given some content, so that a directory which is not
                                       // empty has to be moved.
                                       std::filesystem::create_directory(save);
                                       std::ofstream(save / "inside") << "kept";
                                   },
                                   std::filesystem::file_type::directory, "directory"},
                      NotASaveFile{"ALinkToAnEndlessDevice",
                                   [](const std::filesystem::path& save) {
                                       // The link is what gets moved, but the warning must
                                       // describe what it leads to, a device.
                                       std::filesystem::create_symlink("/dev/zero", save);
                                   },
                                   std::filesystem::file_type::symlink, "device"},
                      NotASaveFile{"ALinkToItself",
                                   [](const std::filesystem::path& save) {
                                       // The target is relative and is looked up next to the link,
                                       // so zelto.data leads back to zelto.data and resolving it
                                       // fails with ELOOP.
                                       std::filesystem::create_symlink(save.filename(), save);
                                   },
                                   std::filesystem::file_type::symlink, "Too many levels of symbolic links"},
                      NotASaveFile{"ALinkIntoALoop",
                                   [](const std::filesystem::path& save) {
                                       const std::filesystem::path dir = save.parent_path();
                                       // The save file is not part of the loop here: zelto.data
                                       // leads to loop.a, loop.a to loop.b, and loop.b back to
                                       // loop.a. Comparing the link only with itself would miss
                                       // this.
                                       std::filesystem::create_symlink("loop.a", save);
                                       std::filesystem::create_symlink("loop.b", dir / "loop.a");
                                       std::filesystem::create_symlink("loop.a", dir / "loop.b");
                                   },
                                   std::filesystem::file_type::symlink, "never leads to a file"},
                      NotASaveFile{"AFileLargerThanTheBound",
                                   [](const std::filesystem::path& save) {
                                       // resize_file needs an existing file, so an empty one is
                                       // created first. It is then stretched to 1048577 bytes, one
                                       // more than the bound, without that much data being
                                       // written.
                                       std::ofstream(save).close();
                                       std::filesystem::resize_file(save, detail::MostSaveFileBytes + 1);
                                   },
                                   std::filesystem::file_type::regular, "larger than 1048576 bytes"}),
    [](const ::testing::TestParamInfo<NotASaveFile>& info) { return info.param.name; });

}  // namespace
}  // namespace ZeltoLib::DataManagement
