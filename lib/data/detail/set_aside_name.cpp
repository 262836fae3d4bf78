/*
 * Chooses a name by looking at the disk in two passes, upwards for a free name and then downwards
 * for a replaceable one. Nothing is moved or reserved, so the answer describes the directory only
 * as it was during the call.
 */
#include "lib/data/detail/set_aside_name.h"

#include <string>
#include <system_error>

namespace ZeltoLib::DataManagement::detail {
namespace {

std::filesystem::path NameAt(const std::filesystem::path& path, int index) {
    std::filesystem::path name = path;
    name += ".corrupt";
    if (index > 0) {
        // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about "." + std::to_string(...).
        name += ".";
        name += std::to_string(index);
    }
    return name;
}

// A lookup that fails for a reason other than absence gives neither not_found nor directory, so
// such a name counts as taken above and replaceable below.
std::filesystem::file_type TypeAt(const std::filesystem::path& name) {
    std::error_code error;
    return std::filesystem::symlink_status(name, error).type();
}

}  // namespace

std::optional<SetAsideName> NextSetAsideName(const std::filesystem::path& path) {
    for (int index = 0; index < MostSetAsideFiles; ++index) {
        std::filesystem::path name = NameAt(path, index);
        if (TypeAt(name) == std::filesystem::file_type::not_found) {
            return SetAsideName{std::move(name), false};
        }
    }
    // With five plain files present this picks index 4; were that a directory, index 3.
    for (int index = MostSetAsideFiles - 1; index >= 0; --index) {
        std::filesystem::path name = NameAt(path, index);
        if (TypeAt(name) != std::filesystem::file_type::directory) {
            return SetAsideName{std::move(name), true};
        }
    }
    return std::nullopt;
}

}  // namespace ZeltoLib::DataManagement::detail
