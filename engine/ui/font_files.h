#pragma once

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A font file that is not where fonts are looked for.
class FontNotFoundError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The font files text is measured and drawn with, DejaVu Sans and its bold face, found in the
/// system's font directories, so the screen interface's measuring and the drawing backend use the
/// same faces.
class FontFiles {
  public:
    static constexpr std::string_view RegularFileName = "DejaVuSans.ttf";
    static constexpr std::string_view BoldFileName = "DejaVuSans-Bold.ttf";

    /// Where fonts are installed: /usr/share/fonts and /usr/local/share/fonts.
    [[nodiscard]] static std::vector<std::filesystem::path> SystemDirectories();

    /// The file named `fileName` in one of `directories` or below them, the first directory that
    /// holds one winning (and within it the first path in name order). Directories that do not exist
    /// are passed over. Throws FontNotFoundError naming the file and every directory searched.
    [[nodiscard]] static std::filesystem::path Find(std::string_view fileName,
                                                    std::span<const std::filesystem::path> directories);

    /// The regular and the bold face in the system directories, looked up once (a failed lookup is
    /// tried again on the next call).
    [[nodiscard]] static const std::filesystem::path& Regular();
    [[nodiscard]] static const std::filesystem::path& Bold();
};

}  // namespace Engine
