/*
 * Drives the static DataManager against a real save file in a temporary directory: defaults,
 * saving, reloading, deleting, damaged files and saves that fail part-way. The fixture points the
 * persistent data path at that directory, and Restart drops the loaded state so that the next
 * access goes back to the file. That is how a test tells what was stored from what was merely
 * remembered. The state is shared by all the static calls, so order matters: a change not followed
 * by Save is lost at Restart. Where the bytes themselves matter, the tests read the file directly,
 * past the manager.
 */
#include "lib/data/data_manager.h"

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "lib/data/detail/record_stream.h"
#include "lib/data/detail/save_file.h"
#include "lib/errors.h"
#include "tests/lib/temp_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace ZeltoLib::DataManagement {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Bytes = std::vector<std::uint8_t>;

class DataManagerTest : public ::testing::Test {
  protected:
    // Members are constructed before this body runs, so dir_ already has its path here. The path
    // must be set before the first DataManager call of a test, as that call may load the file.
    DataManagerTest() { Engine::Files::SetPersistentDataPath(dir_.path()); }

    [[nodiscard]] std::filesystem::path SavePath() const { return dir_.path() / "zelto.data"; }
    [[nodiscard]] std::filesystem::path CorruptPath() const { return dir_.path() / "zelto.data.corrupt"; }

    /// What a new run of the game sees: nothing loaded, the file as the last run left it.
    static void Restart() { DataManager::ResetForTests(); }

    // The text of a default-constructed Data is the measure of "empty" that dumps are compared
    // with.
    static std::string EmptyText() { return SaveFile::Text(Data()); }

    Testing::TempDirectory dir_;
};

TEST_F(DataManagerTest, LivesInThePersistentDataDirectory) {
    EXPECT_EQ(DataManager::FilePath(), SavePath());
    EXPECT_EQ(DataManager::FILE_NAME, "zelto.data");
}

TEST_F(DataManagerTest, FirstRunStoresTheDefaultAndSavesIt) {
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    // Asking for a missing key also stores the default under it, which is why the save below holds
    // one pair although nothing was set.
    EXPECT_EQ(DataManager::GetInt("last_unlocked_level", 0), 0);
    DataManager::Save();
    // Read through SaveFile, not DataManager, so the check does not lean on what the manager has
    // in memory.
    const Data saved = SaveFile::Read(Testing::ReadBytes(SavePath()), "saved");
    EXPECT_EQ(saved.intTable.size(), 1u);
    EXPECT_EQ(*saved.intTable.Find("last_unlocked_level"), 0);
}

TEST_F(DataManagerTest, AStoredDefaultWinsOverLaterDefaults) {
    EXPECT_TRUE(DataManager::GetBool("SoundOn", true));
    DataManager::Save();
    Restart();
    // The default is the opposite of the stored value on purpose: were true not in the file, this
    // call would return false.
    EXPECT_TRUE(DataManager::GetBool("SoundOn", false));
}

TEST_F(DataManagerTest, ASetWithoutSaveIsGoneAfterARestart) {
    DataManager::SetInt("coins", 5);
    Restart();
    // The fallback -1 differs from the 5 that was set, so a value that leaked through the restart
    // would show.
    EXPECT_EQ(DataManager::GetInt("coins", -1), -1);
}

TEST_F(DataManagerTest, EveryKindOfValueSurvivesARestart) {
    DataManager::SetInt("int", -7);
    DataManager::SetLong("long", std::numeric_limits<std::int64_t>::min());
    DataManager::SetBool("bool", true);
    DataManager::SetString("string", "a \"quoted\"\nline");
    DataManager::SetFloat("float", 0.1f);
    // Lists have no setter here. They are filled through the returned pointer, and Save has to
    // pick up the change from the shared vector.
    DataManager::GetIntList("ints")->assign({1, 2, 3});
    DataManager::GetStringList("strings")->assign({"x", ""});
    DataManager::GetFloatList("floats")->assign({-0.5f});
    DataManager::Save();
    Restart();
    EXPECT_EQ(DataManager::GetInt("int", 0), -7);
    EXPECT_EQ(DataManager::GetLong("long", 0), std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(DataManager::GetBool("bool", false));
    EXPECT_EQ(DataManager::GetString("string", ""), "a \"quoted\"\nline");
    // Compared exactly, not within a tolerance: the text written for 0.1f must read back to the
    // same float.
    EXPECT_EQ(DataManager::GetFloat("float", 0.0f), 0.1f);
    EXPECT_THAT(*DataManager::GetIntList("ints"), ElementsAre(1, 2, 3));
    EXPECT_THAT(*DataManager::GetStringList("strings"), ElementsAre("x", ""));
    EXPECT_THAT(*DataManager::GetFloatList("floats"), ElementsAre(-0.5f));
}

TEST_F(DataManagerTest, LoadedKeysKeepTheirPlacesAndNewKeysComeAfter) {
    DataManager::SetInt("first", 1);
    DataManager::SetInt("second", 2);
    DataManager::Save();
    Restart();
    DataManager::SetInt("third", 3);
    // Setting a key that exists replaces its value in place. "first" therefore stays ahead of
    // "third", giving the values 10, 2, 3, not 2, 3, 10.
    DataManager::SetInt("first", 10);
    const SerializableData form = DataManager::Data().Serialize();
    EXPECT_THAT(form.intKeys, ElementsAre("first", "second", "third"));
    EXPECT_THAT(form.intValues, ElementsAre(10, 2, 3));
}

TEST_F(DataManagerTest, OneKeyInTwoTablesIsSavedTwice) {
    DataManager::SetInt("k", 1);
    DataManager::SetBool("k", true);
    // Each table has its own keys, so the bool does not replace the int. The substring also fixes
    // the order of the text: the bool arrays come directly after the int arrays.
    EXPECT_THAT(DataManager::Dump(),
                HasSubstr(R"("intValues":[1],"intKeys":["k"],"boolValues":[true],"boolKeys":["k"])"));
}

TEST_F(DataManagerTest, AListReturnedIsTheStoredList) {
    const std::shared_ptr<std::vector<std::int32_t>> levels = DataManager::GetIntList("levels");
    levels->push_back(1);
    // Fifty more keys make the table grow while the first pointer is still held. A list that moved
    // with the table's storage would miss the 2 pushed afterwards.
    for (int i = 0; i < 50; ++i) {
        DataManager::GetIntList("other" + std::to_string(i))->push_back(i);
    }
    levels->push_back(2);
    // Compares the two pointers, not the contents: both must name the same vector.
    EXPECT_EQ(DataManager::GetIntList("levels"), levels);
    DataManager::Save();
    Restart();
    EXPECT_THAT(*DataManager::GetIntList("levels"), ElementsAre(1, 2));
    EXPECT_THAT(*DataManager::GetIntList("other49"), ElementsAre(49));
}

TEST_F(DataManagerTest, SaveAsTheFirstOperationKeepsWhatTheFileHeld) {
    DataManager::SetString("name", "kept");
    DataManager::Save();
    Restart();
    // Nothing has been loaded since the restart, so Save must read the file before it writes.
    // Otherwise it would replace the stored name with empty data.
    DataManager::Save();
    Restart();
    EXPECT_EQ(DataManager::GetString("name", ""), "kept");
}

TEST_F(DataManagerTest, DumpIsTheSavedTextAndWritesNothing) {
    DataManager::SetFloat("speed", 2.5f);
    const std::string dumped = DataManager::Dump();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    DataManager::Save();
    // Only the record framing is taken off here. The text is not parsed, so dump and file must
    // agree character for character.
    EXPECT_EQ(detail::DecodeRecordStream(Testing::ReadBytes(SavePath()), "saved"), dumped);
}

TEST_F(DataManagerTest, ResetDeletesTheFileAndStartsOver) {
    DataManager::SetInt("level", 4);
    DataManager::Save();
    DataManager::Reset();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    // Getting the default 9 shows that the 4 is gone from memory as well as from the disk.
    EXPECT_EQ(DataManager::GetInt("level", 9), 9);
}

/// Loading `bytes` as the save file gives empty data, moves the file aside unchanged and says so.
void ExpectSetAside(const Testing::TempDirectory& dir, const Bytes& bytes) {
    const std::filesystem::path save = dir.path() / "zelto.data";
    const std::filesystem::path corrupt = dir.path() / "zelto.data.corrupt";
    // Each case is the first damaged file of its directory (the later ones are kept beside it).
    for (const char* earlier : {"zelto.data.corrupt", "zelto.data.corrupt.1", "zelto.data.corrupt.2",
                                "zelto.data.corrupt.3", "zelto.data.corrupt.4"}) {
        // Callers run many cases in one directory, and each must find the plain ".corrupt" name
        // free, or the comparison below would read an earlier case's bytes. Removing a name that
        // does not exist is not an error.
        std::filesystem::remove(dir.path() / earlier);
    }
    dir.Write("zelto.data", bytes);
    // Forget the loaded state after the file is in place, so that Load reads these bytes. The log
    // capture starts just before Load and so counts the warnings of this case alone.
    DataManager::ResetForTests();
    Engine::LogCapture log;
    DataManager::Load();
    EXPECT_EQ(DataManager::Dump(), SaveFile::Text(Data()));
    EXPECT_FALSE(std::filesystem::exists(save));
    EXPECT_EQ(Testing::ReadBytes(corrupt), bytes);
    const std::vector<std::string> warnings = log.Messages(Engine::LogLevel::Warning);
    // A fatal check, because the next lines index warnings[0]. It leaves only this helper; the
    // caller's loop goes on with its next case.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr(corrupt.string()));
    EXPECT_THAT(warnings[0], HasSubstr("play starts from empty data"));
}

TEST_F(DataManagerTest, AFileCutAtAnyLengthIsSetAsideAndPlayStartsEmpty) {
    DataManager::SetInt("last_unlocked_level", 3);
    DataManager::SetString("name", "player");
    DataManager::Save();
    // Copied before the loop, since each case overwrites zelto.data and then expects it to be
    // moved away.
    const Bytes whole = Testing::ReadBytes(SavePath());
    // Starts at length 0, so a file of no bytes counts as damaged too, and stops one byte short of
    // the whole file, which would load.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        ExpectSetAside(dir_, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
    }
}

TEST_F(DataManagerTest, AFileOfRandomBytesIsSetAsideAndPlayStartsEmpty) {
    // The fixed seed makes the same sequence on each run, so a failing file number can be
    // reproduced.
    std::mt19937 random(13);
    for (int i = 0; i < 50; ++i) {
        Bytes bytes(std::uniform_int_distribution<std::size_t>(1, 400)(random));
        for (std::uint8_t& byte : bytes) {
            byte = static_cast<std::uint8_t>(random());
        }
        SCOPED_TRACE("file " + std::to_string(i));
        ExpectSetAside(dir_, bytes);
    }
}

TEST_F(DataManagerTest, AFileOfAnotherFormIsSetAsideAndPlayStartsEmpty) {
    // Deep nesting in a member before the save's own: well under the file's bound, it once ran out of
    // stack at every start.
    const std::string deep = R"({"x":)" + std::string(400'000, '[') + std::string(400'000, ']') +
                             R"(,"intValues":[3],"intKeys":["last_unlocked_level"]})";
    // Each text is wrapped in a valid record stream, so it is refused for its content and not its
    // framing: too few keys, a repeated key, a number for a flag, a misspelt member, no JSON at
    // all, and deep nesting.
    for (const std::string& text :
         {std::string(R"({"intValues":[1,2],"intKeys":["a"]})"),
          std::string(R"({"intValues":[1,2],"intKeys":["a","a"]})"),
          std::string(R"({"boolValues":[1],"boolKeys":["a"]})"),
          std::string(R"({"entValues":[1],"intKeys":["a"]})"), std::string("not json"), deep}) {
        // The nested text is over 800,000 characters long, so only its start goes into the trace.
        SCOPED_TRACE(text.substr(0, 40));
        ExpectSetAside(dir_, detail::EncodeRecordStream(text));
    }
}

TEST_F(DataManagerTest, PlayGoesOnAndSavesAfterAFileWasSetAside) {
    dir_.Write("zelto.data", std::string_view("damaged"));
    Engine::LogCapture log;
    // This first access finds the damaged file, moves it aside and answers with the default.
    EXPECT_EQ(DataManager::GetInt("last_unlocked_level", 0), 0);
    DataManager::SetInt("last_unlocked_level", 1);
    DataManager::Save();
    Restart();
    EXPECT_EQ(DataManager::GetInt("last_unlocked_level", 0), 1);
    // Checked after a later save and restart: neither may touch the bytes that were set aside.
    EXPECT_EQ(Testing::ReadBytes(CorruptPath()), Bytes({'d', 'a', 'm', 'a', 'g', 'e', 'd'}));
}

TEST_F(DataManagerTest, AnEmptyTextRecordLoadsAsEmptyDataWithoutAWarning) {
    // The stream is complete and its text has length 0. Unlike a file of no bytes, this is a valid
    // save and stays in place.
    dir_.Write("zelto.data", detail::EncodeRecordStream(""));
    Engine::LogCapture log;
    DataManager::Load();
    EXPECT_EQ(DataManager::Dump(), EmptyText());
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
    EXPECT_THAT(log.entries(), IsEmpty());
}

/// Limits the size of files this process writes while it lives; writes beyond the limit fail with
/// EFBIG (the signal that would end the process is ignored meanwhile).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        // Ignored before the limit is lowered, because the default action of SIGXFSZ ends the
        // process. With it ignored, the write returns an error the code can handle.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        // Only the soft limit changes. The hard limit stays, so the destructor may raise the soft
        // one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // Undone in reverse: the limit goes back first, so the old signal handler never returns
        // while the low limit still holds.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit and the handler a second time, perhaps in the middle of
    // another limit's life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(DataManagerTest, ASaveInterruptedBeforeTheRenameLeavesTheOldFile) {
    DataManager::SetInt("last_unlocked_level", 2);
    DataManager::Save();
    const Bytes old = Testing::ReadBytes(SavePath());

    // 4000 characters make the new file larger than the 1000-byte limit set below, so the write
    // must fail after it has begun.
    DataManager::SetString("long", std::string(4000, 'x'));
    {
        // The new file stops being written part-way.
        const FileSizeLimit limit(1000);
        EXPECT_THROW(DataManager::Save(), Engine::FileError);
    }
    // Read once the limit is lifted. The old bytes are intact because the new content had not yet
    // taken the file's name.
    EXPECT_EQ(Testing::ReadBytes(SavePath()), old);
    // Nothing half-written is left beside it, and memory still holds the new value.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_EQ(DataManager::GetString("long", "").size(), 4000u);

    Restart();
    // After the restart the values come from the old file: the level saved first is there, and the
    // long string was never stored.
    EXPECT_EQ(DataManager::GetInt("last_unlocked_level", 0), 2);
    EXPECT_EQ(DataManager::GetString("long", "none"), "none");
}

TEST_F(DataManagerTest, AValueThatCannotBeWrittenFailsTheSaveAndKeepsTheFile) {
    DataManager::SetInt("level", 1);
    DataManager::Save();
    const Bytes old = Testing::ReadBytes(SavePath());
    // 0xC3 opens a two-byte UTF-8 sequence, but no second byte follows, so the string has no valid
    // form in the saved text.
    DataManager::SetString("bad", "\xC3");
    EXPECT_THROW(DataManager::Save(), SaveDataError);
    EXPECT_EQ(Testing::ReadBytes(SavePath()), old);
}

}  // namespace
}  // namespace ZeltoLib::DataManagement
