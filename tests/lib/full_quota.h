#pragma once

#include <cstdint>
#include <filesystem>

namespace ZeltoLib::Testing {

/// A disk quota on one directory, full past `bytes`: while it lives, a flush (fsync) of a file in the
/// directory fails with EDQUOT whenever the directory's files then hold more than `bytes`, as a write
/// past a full quota fails where the file system counts it late (NFS). The machines the tests run on
/// keep no quotas to fill (tmpfs here has none, and root passes over them anyway), so this program's
/// fsync is replaced for it. One at a time.
class FullQuota {
  public:
    FullQuota(const std::filesystem::path& directory, std::uintmax_t bytes);
    ~FullQuota();
    FullQuota(const FullQuota&) = delete;
    FullQuota& operator=(const FullQuota&) = delete;

    /// What a flush of the file open as `fd` meets.
    enum class Flush {
        /// A file outside the directory: flushed to the disk as always.
        Elsewhere,
        /// The directory or a file in it within the quota: done at once, since a test needs no data
        /// on the disk (a thousand flushes to it would take seconds).
        Within,
        /// A file in the directory past the quota.
        PastQuota,
    };
    [[nodiscard]] Flush Meets(int fd) const;

  private:
    std::filesystem::path directory_;
    std::uintmax_t bytes_;
};

}  // namespace ZeltoLib::Testing
