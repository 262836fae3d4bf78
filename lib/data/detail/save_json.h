#pragma once

#include "lib/data/serializable_data.h"

#include <string>
#include <string_view>

/// The save text: the compact JSON object of SerializableData, its sixteen lists as members in field
/// order, each an array; the list holders are objects {"list": [...]}. Integers are exact decimals,
/// floats the shortest decimal that reads back to the same float. JSON has no number for NaN and the
/// infinities, so those floats are written as the strings "NaN", "Infinity" and "-Infinity", which the
/// reader takes back.
namespace ZeltoLib::DataManagement::detail {

/// SaveDataError for a text (key or value) that is not valid UTF-8.
[[nodiscard]] std::string WriteSaveJson(const SerializableData& data);

/// Overwrites the lists whose members `text` holds and leaves the others; an empty or blank text
/// changes nothing. Anything of another form (a member that names no list, a holder member other than
/// "list", a value of the wrong kind, an integer out of range, a syntax error) is an Engine::JsonError
/// naming `source` and the place, and leaves `data` as it was.
void ReadSaveJson(std::string_view text, SerializableData& data, std::string_view source);

}  // namespace ZeltoLib::DataManagement::detail
