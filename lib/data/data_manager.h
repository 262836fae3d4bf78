#pragma once

#include "lib/data/data.h"
#include "lib/data/table.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZeltoLib::DataManagement {

/// The game's save-data store: typed values under text keys in one Data, read from the file
/// "zelto.data" in the persistent data directory once (at start-up or first use) and written back
/// whole by Save. Values change in memory only; nothing reaches the file before Save. Main thread only.
///
/// A file that cannot be read back (damaged, cut short, of another form, not a regular file, a link
/// that loops, larger than a save can be) is set aside under a name of its own ("zelto.data.corrupt",
/// ".corrupt.1", ..., five at most; once all are taken, the last that holds no directory is replaced)
/// with a warning naming where it went, and play starts from empty data. A file the system refuses to
/// read (no permission), or a damaged one that cannot be moved, is kept where it is: play starts from
/// empty data, a warning says why, and every Save of the run fails rather than replace it (it may read
/// fine once the permission is back). Save replaces the file atomically (a new file beside it, renamed
/// over it), so an interrupted save leaves the old file. On a full disk (or a full quota) the progress
/// comes first: the analytics reports kept on disk are removed and the save is tried once more.
class DataManager {
  public:
    DataManager() = delete;

    static constexpr std::string_view FILE_NAME = "zelto.data";

    /// The persistent data directory joined with FILE_NAME.
    [[nodiscard]] static std::filesystem::path FilePath();
    /// The loaded data, loading it first when none is.
    static DataManagement::Data& Data();

    /// Loads the file when nothing is loaded: no file is empty data; a file that cannot be read is
    /// set aside or kept (see above), and play starts from empty data.
    static void Load();
    /// Writes all of the data to the file (loading first when nothing is loaded). A failure (a
    /// FileError, or a SaveDataError for a text that is not valid UTF-8) leaves the file and the data
    /// in memory as they were.
    static void Save();
    /// Save for the game's own saves, which must never stop play: a failure is logged as one error
    /// naming the file and the reason, and false returned. Memory keeps everything, so the next save
    /// that succeeds writes it all.
    static bool TrySave();
    /// Deletes the file and drops the loaded data, so the next access starts from empty data.
    static void Reset();

    /// Store `val` under `key`, adding or replacing; memory only.
    static void SetInt(std::string_view key, std::int32_t val);
    static void SetBool(std::string_view key, bool val);
    static void SetLong(std::string_view key, std::int64_t val);
    static void SetString(std::string_view key, std::string val);
    static void SetFloat(std::string_view key, float val);

    /// The value under `key`; when the key is missing, `defVal` is stored under it (so the next Save
    /// writes it) and returned.
    static std::int32_t GetInt(std::string_view key, std::int32_t defVal);
    static bool GetBool(std::string_view key, bool defVal);
    static std::int64_t GetLong(std::string_view key, std::int64_t defVal);
    static std::string GetString(std::string_view key, std::string defVal);
    static float GetFloat(std::string_view key, float defVal);

    /// The stored list itself (a new empty one is stored first for a missing key): changes made
    /// through it are part of the data.
    static std::shared_ptr<std::vector<std::int32_t>> GetIntList(std::string_view key);
    static std::shared_ptr<std::vector<std::string>> GetStringList(std::string_view key);
    static std::shared_ptr<std::vector<float>> GetFloatList(std::string_view key);

    /// The text Save would write into the file (loading first when nothing is loaded); writes nothing.
    [[nodiscard]] static std::string Dump();

    /// Drops the loaded data (and a kept file's guard) without touching the file, as a new run would
    /// start.
    static void ResetForTests() noexcept;

  private:
    template <class T>
    static T GetVal(Table<T>& dic, std::string_view key, T def);
    template <class List>
    static std::shared_ptr<List> GetList(Table<std::shared_ptr<List>>& dic, std::string_view key);

    /// Moves a damaged file aside and says so; keeps it when it cannot be moved. `reason` names the
    /// file and what is wrong with it.
    static void SetAside(const std::filesystem::path& path, const std::string& reason);
    /// Keeps the file at the path from being replaced for the rest of the run and says why.
    static void Keep(const std::string& reason);
    static void LogSaveFailure(const std::string& reason);

    static std::optional<DataManagement::Data>& Loaded();
    /// Why the file at the path is kept, while it is.
    static std::optional<std::string>& KeptFile();
};

}  // namespace ZeltoLib::DataManagement
