#pragma once

#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace ZeltoLib::Testing {

/// The ways a save into the data directory fails that BlockedSave sets up.
enum class SaveBlock {
    /// Files of this process stop growing after a few bytes (as on a full disk).
    DiskFull,
    /// A directory stands where the save file goes.
    DirectoryInItsPlace,
    /// The save file's name is a symbolic link into a directory that is not there.
    DanglingLink,
    /// The data directory cannot be written; file permissions bind only when not root.
    ReadOnlyDirectory,
};

inline constexpr SaveBlock EverySaveBlock[] = {SaveBlock::DiskFull, SaveBlock::DirectoryInItsPlace,
                                               SaveBlock::DanglingLink, SaveBlock::ReadOnlyDirectory};

/// A name for test output, such as "DiskFull".
[[nodiscard]] std::string ToString(SaveBlock block);

/// Whether file permissions bind this process: they do not for root, as on the CI machine. A test that
/// needs them skips with a reason beginning "running as root", and scripts/test runs it again as an
/// unprivileged user (scripts/test-unprivileged).
[[nodiscard]] bool PermissionsBind();
/// Whether `block` stops a save of this process (a read-only directory does not stop root).
[[nodiscard]] bool Blocks(SaveBlock block);

/// Makes every name in `directory` that a damaged save file "zelto.data" is set aside under
/// ("zelto.data.corrupt", then ".corrupt.1" up to ".corrupt.4") a directory with a file in it, where no
/// damaged file can go: the store keeps the damaged file where it is.
void FillTheSetAsideNamesWithDirectories(const std::filesystem::path& directory);

/// Makes every save of `fileName` into `directory` fail in one way while it lives. A file already
/// there is moved out of the way for the blocks that need its name and put back when the block ends,
/// so the test can check it is whole.
class BlockedSave {
  public:
    BlockedSave(std::filesystem::path directory, std::string fileName, SaveBlock block);
    ~BlockedSave();
    BlockedSave(const BlockedSave&) = delete;
    BlockedSave& operator=(const BlockedSave&) = delete;

  private:
    [[nodiscard]] std::filesystem::path File() const { return directory_ / fileName_; }
    [[nodiscard]] std::filesystem::path Held() const { return directory_ / (fileName_ + ".held-by-test"); }

    std::filesystem::path directory_;
    std::string fileName_;
    SaveBlock block_;
    rlimit previousLimit_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace ZeltoLib::Testing
