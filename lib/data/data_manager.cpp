#include "lib/data/data_manager.h"

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "lib/data/save_file.h"
#include "lib/errors.h"

#include <utility>

namespace ZeltoLib::DataManagement {

std::optional<Data>& DataManager::Loaded() {
    static std::optional<DataManagement::Data> data;
    return data;
}

std::filesystem::path DataManager::FilePath() {
    return Engine::Files::PersistentDataPath() / FILE_NAME;
}

Data& DataManager::Data() {
    Load();
    return *Loaded();
}

void DataManager::Load() {
    if (Loaded()) {
        return;
    }
    const std::filesystem::path path = FilePath();
    if (!Engine::Files::Exists(path)) {
        Loaded().emplace();
        return;
    }
    const std::vector<std::uint8_t> bytes = Engine::Files::ReadAllBytes(path);
    try {
        Loaded().emplace(SaveFile::Read(bytes, path.string()));
    } catch (const SaveDataError& error) {
        SetAside(path, error.what());
        Loaded().emplace();
    }
}

void DataManager::SetAside(const std::filesystem::path& path, const std::string& reason) {
    std::filesystem::path corrupt = path;
    corrupt += ".corrupt";
    try {
        Engine::Files::Rename(path, corrupt);
        Engine::Log::Warning("The save data cannot be read (" + reason + "); the file was moved to " +
                             corrupt.string() + " and play starts from empty data.");
    } catch (const Engine::FileError& error) {
        Engine::Log::Error("The save data cannot be read (" + reason + ") and cannot be set aside (" +
                           error.what() +
                           "); play starts from empty data, and the next save replaces the file.");
    }
}

void DataManager::Save() {
    const std::vector<std::uint8_t> bytes = SaveFile::Write(Data());
    Engine::Files::WriteAllBytes(FilePath(), bytes);
}

void DataManager::Reset() {
    Engine::Files::Delete(FilePath());
    Loaded().reset();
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
    return dic.Set(key, std::move(def));
}

template <class List>
std::shared_ptr<List> DataManager::GetList(Table<std::shared_ptr<List>>& dic, std::string_view key) {
    if (const std::shared_ptr<List>* stored = dic.Find(key)) {
        return *stored;
    }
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
}

}  // namespace ZeltoLib::DataManagement
