// Feeds arbitrary bytes to the save-file reader. Anything that is not a save file must be refused with
// a SaveDataError (never a crash, a hang, a huge allocation or undefined behaviour), whatever is read
// must write back to a file that reads to the same data, and nothing accepted may be lost by that
// write: a member the save form does not have (a misspelt list name, a second member of a list
// holder) must have been refused.

#include "engine/core/json.h"
#include "lib/data/data.h"
#include "lib/data/detail/record_stream.h"
#include "lib/data/detail/save_file.h"
#include "lib/errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using Engine::JsonValue;

/// Every member of the accepted text is one the written text has, and every list holder holds only
/// its list.
void CheckNothingDropped(const std::string& acceptedText, const std::string& writtenText) {
    if (acceptedText.find_first_not_of(" \t\r\n") == std::string::npos) {
        return;
    }
    const JsonValue accepted = Engine::Json::Parse(acceptedText, "accepted");
    const JsonValue written = Engine::Json::Parse(writtenText, "written");
    for (const auto& [name, list] : accepted.items()) {
        if (!written.contains(name)) {
            std::abort();
        }
        if (name.ends_with("ListValues")) {
            for (const JsonValue& holder : list) {
                if (holder.size() > 1 || (holder.size() == 1 && !holder.contains("list"))) {
                    std::abort();
                }
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using ZeltoLib::DataManagement::Data;
    using ZeltoLib::DataManagement::SaveFile;

    std::optional<Data> loaded;
    try {
        loaded.emplace(SaveFile::Read(std::span(data, size), "fuzz input"));
    } catch (const ZeltoLib::SaveDataError&) {
        return 0;
    }
    // Everything the reader accepts can be written, and reads back unchanged.
    const std::vector<std::uint8_t> written = SaveFile::Write(*loaded);
    const Data again = SaveFile::Read(written, "rewritten input");
    if (SaveFile::Write(again) != written) {
        std::abort();
    }
    CheckNothingDropped(
        ZeltoLib::DataManagement::detail::DecodeRecordStream(std::span(data, size), "fuzz input"),
        SaveFile::Text(*loaded));
    return 0;
}
