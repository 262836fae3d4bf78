#pragma once

#include <filesystem>
#include <optional>

namespace ZeltoLib::DataManagement::detail {

/// Damaged save files kept beside the save, each under a name of its own: "zelto.data.corrupt", then
/// "zelto.data.corrupt.1" up to "zelto.data.corrupt.4". The bound keeps a file that is damaged on
/// every run from filling the disk.
inline constexpr int MostSetAsideFiles = 5;

/// Where the damaged file at `path` goes.
struct SetAsideName {
    std::filesystem::path path;
    /// All the names were taken: the file set aside before at `path` is replaced.
    bool replacesOne = false;
};

/// The first of the set-aside names beside `path` at which nothing is (a dangling symbolic link
/// counts as something). When none is free, the last one that holds no directory, since a move
/// replaces a file or a link but not a directory: the first ones and the newest are kept. Nothing
/// when every name holds a directory.
[[nodiscard]] std::optional<SetAsideName> NextSetAsideName(const std::filesystem::path& path);

}  // namespace ZeltoLib::DataManagement::detail
