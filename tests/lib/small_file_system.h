#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace ZeltoLib::Testing {

/// A file system of a few bytes (tmpfs) on a fresh directory, seen by this process only: it is mounted
/// in a mount namespace of the process's own, so it goes with the process however that ends. Mounting
/// takes root (as on the CI machine); `unavailable()` says why there is none.
class SmallFileSystem {
  public:
    explicit SmallFileSystem(std::size_t bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    /// Why no file system could be made; nothing when there is one.
    [[nodiscard]] const std::optional<std::string>& unavailable() const noexcept { return unavailable_; }
    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }

  private:
    std::filesystem::path path_;
    std::optional<std::string> unavailable_;
    bool mounted_ = false;
};

}  // namespace ZeltoLib::Testing
