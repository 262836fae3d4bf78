#pragma once

#include <filesystem>

namespace ZeltoLib::DataManagement::detail {

/// Damaged save files kept beside the save, each under a name of its own: "zelto.data.corrupt", then
/// "zelto.data.corrupt.1" up to "zelto.data.corrupt.4". The bound keeps a file that is damaged on
/// every run from filling the disk.
inline constexpr int MostSetAsideFiles = 5;

/// Where the damaged file at `path` goes.
struct SetAsideName {
    std::filesystem::path path;
    /// All the names were taken: this is the last one, and the file it holds (the newest set aside
    /// before) is replaced, so the first ones and the newest are kept.
    bool replacesOne = false;
};

/// The first of the set-aside names beside `path` at which nothing is (a dangling symbolic link
/// counts as something), or the last one when none is free.
[[nodiscard]] SetAsideName NextSetAsideName(const std::filesystem::path& path);

}  // namespace ZeltoLib::DataManagement::detail
