#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace ZeltoLib::Testing {

/// A fresh directory under the system's temporary directory, removed with everything in it when the
/// object goes.
class TempDirectory {
  public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }

    /// Writes a file below the directory, making folders as needed.
    void Write(std::string_view relative, std::span<const std::uint8_t> bytes) const;
    void Write(std::string_view relative, std::string_view text) const;

  private:
    std::filesystem::path path_;
};

/// The whole file, or an empty list when there is none.
[[nodiscard]] std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);

}  // namespace ZeltoLib::Testing
