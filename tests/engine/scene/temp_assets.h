#pragma once

#include <filesystem>
#include <string_view>

namespace Engine::Testing {

/// A temporary assets root for inline files: Write puts a file under it, and it is the Resources
/// root while the object lives. Removed, with everything in it, at destruction.
class TempAssets {
  public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    /// Writes `text` to <root>/<name>.json, making folders as needed.
    void Write(std::string_view name, std::string_view text) const;

  private:
    std::filesystem::path root_;
};

}  // namespace Engine::Testing
