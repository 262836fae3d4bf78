// Feeds arbitrary bytes to the save-file reader. Anything that is not a save file must be refused with
// a SaveDataError (never a crash, a hang, a huge allocation or undefined behaviour), and whatever is
// read must write back to a file that reads to the same data.

#include "lib/data/data.h"
#include "lib/data/save_file.h"
#include "lib/errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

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
    return 0;
}
