/*
 * Mounts a size-limited tmpfs on a new temporary directory, inside a mount namespace private to
 * this process. The constructor takes the steps in order (namespace, directory, mount), and the
 * first one to fail leaves its reason in unavailable_ and ends the set-up. The destructor undoes
 * only what path_ and mounted_ show as done.
 */
#include "tests/lib/small_file_system.h"

#include <cerrno>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <system_error>
#include <unistd.h>

namespace ZeltoLib::Testing {
namespace {

std::string Reason(const std::string& what) {
    return what + ": " + std::generic_category().message(errno);
}

/// Moves this process into a mount namespace of its own, once; the reason when it cannot.
std::optional<std::string> OwnMountNamespace() {
    // The static local runs the lambda once per process, so later objects share the same namespace
    // or the same failure reason.
    static const std::optional<std::string> outcome = []() -> std::optional<std::string> {
        if (::unshare(CLONE_NEWNS) != 0) {
            return Reason("cannot make a mount namespace (mounting takes root)");
        }
        // Mounts made here must not spread back to the namespace the process came from.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return Reason("cannot make the mounts private");
        }
        return std::nullopt;
    }();
    return outcome;
}

}  // namespace

SmallFileSystem::SmallFileSystem(std::size_t bytes) {
    unavailable_ = OwnMountNamespace();
    if (unavailable_) {
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "zelto-small-disk-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        unavailable_ = Reason("cannot make a directory to mount on");
        return;
    }
    // Set before mounting, so that the destructor also removes the directory when the mount fails.
    path_ = pattern;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        unavailable_ = Reason("cannot mount a small file system");
        return;
    }
    mounted_ = true;
}

SmallFileSystem::~SmallFileSystem() {
    // Unmounting comes first because a mount point cannot be removed; MNT_DETACH works even while
    // files on it are open.
    if (mounted_) {
        ::umount2(path_.c_str(), MNT_DETACH);
    }
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
}

}  // namespace ZeltoLib::Testing
