#pragma once

#include <filesystem>
#include <string>

namespace Zelto::App {

/// The directory the programs read scenes and assets from, looked at before anything is read from it,
/// so that a wrong path is named as such rather than as the first file it lacks.
class AssetsDirectory {
  public:
    /// Why `directory` cannot hold the game's assets: it is missing, is not a directory, cannot be
    /// searched or read, is empty, or holds no boot scene (the scene the programs start with). Empty when
    /// none of these: a directory that lacks another file is named at that file.
    [[nodiscard]] static std::string Problem(const std::filesystem::path& directory);
    /// Throws a std::runtime_error naming the directory the programs read from (the --assets one when
    /// `given`, the project's otherwise) and its Problem, if it has one.
    static void Check(const std::filesystem::path& directory, bool given);
};

}  // namespace Zelto::App
