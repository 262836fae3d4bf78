/*
 * Searches directory trees for a font file by exact name and hands back its path, or throws with
 * the list of places tried. Regular and Bold each run that search over the system directories and
 * keep the result in a function-local static.
 */
#include "engine/ui/font_files.h"

#include <algorithm>
#include <system_error>

namespace Engine {
namespace {

/// Every file called `fileName` at or below `directory`, in name order; none when it cannot be read.
std::vector<std::filesystem::path> MatchesBelow(const std::filesystem::path& directory,
                                                std::string_view fileName) {
    std::vector<std::filesystem::path> matches;
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(
        directory, std::filesystem::directory_options::skip_permission_denied, error);
    // The condition tests the error left by increment, so a directory that cannot be opened or
    // walked further ends the loop with the matches found so far.
    for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().filename() == fileName && it->is_regular_file(error)) {
            matches.push_back(it->path());
        }
    }
    // Directory iteration order is unspecified; sorting makes the front() that Find takes the same
    // on each run.
    std::ranges::sort(matches);
    return matches;
}

}  // namespace

std::vector<std::filesystem::path> FontFiles::SystemDirectories() {
    return {"/usr/share/fonts", "/usr/local/share/fonts"};
}

std::filesystem::path FontFiles::Find(std::string_view fileName,
                                      std::span<const std::filesystem::path> directories) {
    std::string searched;
    for (const std::filesystem::path& directory : directories) {
        const std::vector<std::filesystem::path> matches = MatchesBelow(directory, fileName);
        if (!matches.empty()) {
            return matches.front();
        }
        searched += (searched.empty() ? "" : ", ") + directory.string();
    }
    throw FontNotFoundError("font " + std::string(fileName) + " not found in " +
                            (searched.empty() ? std::string("no directory") : searched) +
                            " (on Debian it comes with the package fonts-dejavu-core)");
}

const std::filesystem::path& FontFiles::Regular() {
    // If Find throws, the static stays uninitialised, which is why a later call searches again.
    static const std::filesystem::path path = Find(RegularFileName, SystemDirectories());
    return path;
}

const std::filesystem::path& FontFiles::Bold() {
    static const std::filesystem::path path = Find(BoldFileName, SystemDirectories());
    return path;
}

}  // namespace Engine
