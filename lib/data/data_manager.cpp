/*
 * Keeps one Data and one optional reason text in function-local statics; the getters and setters
 * reach their tables through Data(), which loads on first use. A Load that returns leaves data in
 * place, either read from the file or empty, and an unreadable file is moved away or its reason
 * recorded in KeptFile. Save looks at that reason before it writes, so the outcome of loading
 * decides what later saves may replace. Nothing here takes a lock.
 */
#include "lib/data/data_manager.h"

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/services/analytics.h"
#include "lib/data/detail/save_file.h"
#include "lib/data/detail/save_file_source.h"
#include "lib/data/detail/set_aside_name.h"
#include "lib/errors.h"

#include <cerrno>
#include <exception>
#include <system_error>
#include <utility>

namespace ZeltoLib::DataManagement {
namespace {

bool IsDiskFull(const Engine::FileError& error) {
    // std::errc has no name for an exceeded quota, so EDQUOT is compared as a raw generic code.
    return error.code == std::errc::no_space_on_device ||
           error.code == std::error_code(EDQUOT, std::generic_category());
}

}  // namespace

std::optional<Data>& DataManager::Loaded() {
    // The type is qualified because plain Data names the member function here. An empty optional
    // means "not loaded", which differs from loaded data with empty tables.
    static std::optional<DataManagement::Data> data;
    return data;
}

std::optional<std::string>& DataManager::KeptFile() {
    static std::optional<std::string> reason;
    return reason;
}

std::filesystem::path DataManager::FilePath() {
    return Engine::Files::PersistentDataPath() / FILE_NAME;
}

// The reference points into the optional, so it must not be held across Reset or ResetForTests,
// which destroy the object.
Data& DataManager::Data() {
    Load();
    return *Loaded();
}

void DataManager::Load() {
    // Returning here protects changes that are in memory but not yet saved from being overwritten
    // by the file's older values.
    if (Loaded()) {
        return;
    }
    std::filesystem::path path;
    try {
        path = FilePath();
    } catch (const Engine::FileError& error) {
        Engine::Log::Warning(std::string("The save data cannot be read (") + error.what() +
                             "); play starts from empty data.");
        // Counts as loaded from now on, so the path is not tried again by later loads. No guard is
        // set, and Save asks for the path afresh.
        Loaded().emplace();
        return;
    }
    detail::SaveFileSource source = detail::ReadSaveFileSource(path);
    switch (source.state) {
        case detail::SaveFileSource::State::Missing:
            break;
        case detail::SaveFileSource::State::Unreadable:
            Keep(path.string() + ": " + source.reason);
            break;
        case detail::SaveFileSource::State::NotASaveFile:
            SetAside(path, path.string() + ": " + source.reason);
            break;
        case detail::SaveFileSource::State::Read:
            try {
                // Read finishes before emplace starts, so when it throws nothing is loaded yet and
                // control goes on to the empty data below.
                Loaded().emplace(SaveFile::Read(source.bytes, path.string()));
                return;
            } catch (const SaveDataError& error) {
                SetAside(path, error.what());
            }
            break;
    }
    Loaded().emplace();
}

void DataManager::Keep(const std::string& reason) {
    KeptFile() = reason;
    Engine::Log::Warning("The save data cannot be read (" + reason +
                         "); play starts from empty data, and the file is kept as it is: no save "
                         "replaces it while this run lasts.");
}

void DataManager::SetAside(const std::filesystem::path& path, const std::string& reason) {
    const std::optional<detail::SetAsideName> aside = detail::NextSetAsideName(path);
    if (!aside) {
        // Both failure exits go through Keep: a file that stays at the path must be guarded, or
        // the next Save would replace it.
        Keep(reason + ", and it cannot be set aside: every name for damaged files holds a directory");
        return;
    }
    try {
        Engine::Files::Rename(path, aside->path);
    } catch (const Engine::FileError& error) {
        Keep(reason + ", and it cannot be set aside: " + error.reason);
        return;
    }
    std::string message = "The save data cannot be read (" + reason + "); the file was moved to " +
                          aside->path.string() + " and play starts from empty data.";
    if (aside->replacesOne) {
        // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about " " + std::to_string(...).
        message += ' ';
        message += std::to_string(detail::MostSetAsideFiles);
        message += " damaged files are kept at most, so the one set aside before at " + aside->path.string() +
                   " was replaced.";
    }
    Engine::Log::Warning(message);
}

void DataManager::Save() {
    // Encoding comes before any write, so a text that cannot be encoded leaves the file alone.
    // Data() may also run the first load, which can set KeptFile, so this line must stay above the
    // check of it.
    const std::vector<std::uint8_t> bytes = SaveFile::Write(Data());
    const std::filesystem::path path = FilePath();
    if (KeptFile()) {
        std::error_code error;
        // symlink_status does not follow links, so a dangling or looping link still counts as
        // present. A query that fails gives a type other than not_found, and the save is then
        // refused as well.
        if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found) {
            throw Engine::FileError(
                path, "not replaced, since it could not be read when play began (" + *KeptFile() + ")");
        }
        // Whoever mended it took the file away: there is nothing left to keep.
        KeptFile().reset();
    }
    try {
        Engine::Files::WriteAllBytes(path, bytes);
    } catch (const Engine::FileError& error) {
        // Progress comes before the reports: on a full disk they go, and the save is tried once more.
        if (!IsDiskFull(error) || !Engine::Analytics::DropStoredReports()) {
            throw;
        }
        // Outside the try block, so a second failure reaches the caller and there is no third
        // attempt.
        Engine::Files::WriteAllBytes(path, bytes);
    }
}

bool DataManager::TrySave() {
    try {
        Save();
        return true;
    } catch (const Engine::FileError& error) {
        LogSaveFailure(error.what());
    } catch (const std::exception& error) {
        // Other exceptions get the file name put in front here, while the text of a FileError is
        // logged as it stands.
        LogSaveFailure(std::string(FILE_NAME) + ": " + error.what());
    }
    return false;
}

void DataManager::LogSaveFailure(const std::string& reason) {
    Engine::Log::Error("The save data was not written (" + reason +
                       "); it stays in memory and the next save writes it all.");
}

void DataManager::Reset() {
    // Deletion comes first: should it throw, the loaded data and the guard are still in place.
    Engine::Files::Delete(FilePath());
    Loaded().reset();
    KeptFile().reset();
}

void DataManager::SetInt(std::string_view key, std::int32_t val) {
    Data().intTable.Set(key, val);
}

void DataManager::SetBool(std::string_view key, bool val) {
    Data().boolTable.Set(key, val);
}

void DataManager::SetLong(std::string_view key, std::int64_t val) {
    Data().longTable.Set(key, val);
}

void DataManager::SetString(std::string_view key, std::string val) {
    Data().stringTable.Set(key, std::move(val));
}

void DataManager::SetFloat(std::string_view key, float val) {
    Data().floatTable.Set(key, val);
}

template <class T>
T DataManager::GetVal(Table<T>& dic, std::string_view key, T def) {
    if (const T* stored = dic.Find(key)) {
        return *stored;
    }
    // The default becomes the stored value: on a new key, a get with default 5 followed by a get
    // with default 9 returns 5 both times.
    return dic.Set(key, std::move(def));
}

template <class List>
std::shared_ptr<List> DataManager::GetList(Table<std::shared_ptr<List>>& dic, std::string_view key) {
    if (const std::shared_ptr<List>* stored = dic.Find(key)) {
        return *stored;
    }
    // The new list is stored before it is handed out, so table and caller share one vector and
    // elements added later are saved.
    return dic.Set(key, std::make_shared<List>());
}

std::int32_t DataManager::GetInt(std::string_view key, std::int32_t defVal) {
    return GetVal(Data().intTable, key, defVal);
}

bool DataManager::GetBool(std::string_view key, bool defVal) {
    return GetVal(Data().boolTable, key, defVal);
}

std::int64_t DataManager::GetLong(std::string_view key, std::int64_t defVal) {
    return GetVal(Data().longTable, key, defVal);
}

std::string DataManager::GetString(std::string_view key, std::string defVal) {
    return GetVal(Data().stringTable, key, std::move(defVal));
}

float DataManager::GetFloat(std::string_view key, float defVal) {
    return GetVal(Data().floatTable, key, defVal);
}

std::shared_ptr<std::vector<std::int32_t>> DataManager::GetIntList(std::string_view key) {
    return GetList(Data().intListTable, key);
}

std::shared_ptr<std::vector<std::string>> DataManager::GetStringList(std::string_view key) {
    return GetList(Data().stringListTable, key);
}

std::shared_ptr<std::vector<float>> DataManager::GetFloatList(std::string_view key) {
    return GetList(Data().floatListTable, key);
}

std::string DataManager::Dump() {
    return SaveFile::Text(Data());
}

void DataManager::ResetForTests() noexcept {
    Loaded().reset();
    KeptFile().reset();
}

}  // namespace ZeltoLib::DataManagement
