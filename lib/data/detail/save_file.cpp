/*
 * Joins the two layers of the save format: data to JSON text to record stream when writing, and
 * the reverse when reading.
 */
#include "lib/data/detail/save_file.h"

#include "engine/core/errors.h"
#include "lib/data/detail/record_stream.h"
#include "lib/data/detail/save_json.h"
#include "lib/errors.h"

namespace ZeltoLib::DataManagement {

std::string SaveFile::Text(const Data& data) {
    return detail::WriteSaveJson(data.Serialize());
}

std::vector<std::uint8_t> SaveFile::Write(const Data& data) {
    return detail::EncodeRecordStream(Text(data));
}

Data SaveFile::Read(std::span<const std::uint8_t> bytes, std::string_view source) {
    const std::string text = detail::DecodeRecordStream(bytes, source);
    SerializableData form;
    try {
        detail::ReadSaveJson(text, form, source);
    } catch (const Engine::JsonError& error) {
        // Rethrown as SaveDataError because DataManager::Load sets a file aside on that type.
        throw SaveDataError(error.what());
    }
    try {
        return Data(form);
    } catch (const SaveDataError& error) {
        // The Data constructor names only the key list at fault, so the source is added here.
        throw SaveDataError(std::string(source) + ": " + error.what());
    }
}

}  // namespace ZeltoLib::DataManagement
