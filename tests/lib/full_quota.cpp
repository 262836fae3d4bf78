/*
 * Replaces fsync for the whole program so that a test can meet a full disk quota. A FullQuota
 * registers itself in Active() while it lives. Each fsync call looks there, lets Meets() sort the
 * descriptor, and then succeeds at once, fails with EDQUOT or goes on to the kernel.
 */
#include "tests/lib/full_quota.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>

namespace ZeltoLib::Testing {
namespace {

// Returns a reference to the pointer so that the constructor and destructor can set it. Null means
// that no quota is in force.
const FullQuota*& Active() {
    static const FullQuota* quota = nullptr;
    return quota;
}

}  // namespace

// The path is made canonical because Meets() compares it with the resolved path that /proc gives.
// canonical() throws if the directory does not exist.
FullQuota::FullQuota(const std::filesystem::path& directory, std::uintmax_t bytes)
    : directory_(std::filesystem::canonical(directory)), bytes_(bytes) {
    EXPECT_EQ(Active(), nullptr) << "one quota at a time";
    Active() = this;
}

FullQuota::~FullQuota() {
    Active() = nullptr;
}

FullQuota::Flush FullQuota::Meets(int fd) const {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return Flush::Elsewhere;
    }
    std::error_code error;
    const std::filesystem::path open =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    if (error) {
        return Flush::Elsewhere;
    }
    if (open == directory_) {
        return Flush::Within;
    }
    // Only regular files directly in the directory count. One in a subdirectory has another parent
    // path and is flushed normally.
    if (!S_ISREG(info.st_mode) || open.parent_path() != directory_) {
        return Flush::Elsewhere;
    }
    std::uintmax_t held = 0;
    std::filesystem::directory_iterator it(directory_, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code sizeError;
        const std::uintmax_t size = it->file_size(sizeError);
        // An entry whose size cannot be read adds nothing to the sum.
        if (!sizeError) {
            held += size;
        }
    }
    // Holding exactly `bytes_` is still within the quota.
    return held > bytes_ ? Flush::PastQuota : Flush::Within;
}

}  // namespace ZeltoLib::Testing

/// Every flush of this program, the engine's included, comes here.
extern "C" int fsync(int fd) {
    using Flush = ZeltoLib::Testing::FullQuota::Flush;
    const ZeltoLib::Testing::FullQuota* quota = ZeltoLib::Testing::Active();
    switch (quota == nullptr ? Flush::Elsewhere : quota->Meets(fd)) {
        case Flush::Elsewhere:
            break;
        case Flush::Within:
            return 0;
        case Flush::PastQuota:
            errno = EDQUOT;
            return -1;
    }
    // Uses the raw system call, since calling fsync here would enter this function again.
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
