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

bool IsFree(const std::filesystem::path& name) {
    std::error_code error;
    return std::filesystem::symlink_status(name, error).type() == std::filesystem::file_type::not_found;
}

}  // namespace

SetAsideName NextSetAsideName(const std::filesystem::path& path) {
    for (int index = 0; index < MostSetAsideFiles; ++index) {
        std::filesystem::path name = NameAt(path, index);
        if (IsFree(name)) {
            return {std::move(name), false};
        }
    }
    return {NameAt(path, MostSetAsideFiles - 1), true};
}

}  // namespace ZeltoLib::DataManagement::detail
