#pragma once

#include "lib/data/data.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ZeltoLib::DataManagement {

/// The bytes of the save file "zelto.data": a record stream holding one text, the compact JSON of the
/// data's file form (see lib/data/detail/record_stream.h and save_json.h). Empty data is a 273-byte
/// text in a 298-byte file.
class SaveFile {
  public:
    SaveFile() = delete;

    /// The save text of `data`; SaveDataError for a text that is not valid UTF-8.
    [[nodiscard]] static std::string Text(const Data& data);
    /// The whole file for `data`.
    [[nodiscard]] static std::vector<std::uint8_t> Write(const Data& data);
    /// The data of a file's bytes. An empty text is empty data. SaveDataError, its message naming
    /// `source` and what is wrong, for bytes that are not a save file: a broken stream, a length past
    /// the end, a text that is not JSON of the save form, a key list shorter than its values, a key
    /// repeated within one table.
    [[nodiscard]] static Data Read(std::span<const std::uint8_t> bytes, std::string_view source);
};

}  // namespace ZeltoLib::DataManagement
