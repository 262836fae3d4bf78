#include "app/data_directory_lock.h"

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Zelto::App {
namespace {

void WarnUnguarded(const std::filesystem::path& file, const std::string& reason) {
    Engine::Log::Warning("The data directory cannot be locked (" + file.string() + ": " + reason +
                         "); another program playing on it at the same time would not be noticed.");
}

std::string SystemReason(int error) {
    return std::generic_category().message(error);
}

}  // namespace

DataDirectoryLock::DataDirectoryLock() {
    std::filesystem::path directory;
    try {
        directory = Engine::Files::PersistentDataPath();
    } catch (const Engine::FileError&) {
        // Nothing can be saved without one, and the save data says why when it is read.
        return;
    }
    const std::filesystem::path file = directory / LockFileName;
    // Looked at before it is opened, so that a device is never opened; the open does not wait (a
    // FIFO), and the open file is checked again. Opened for reading only: a lock needs no more, so
    // one left by another user (a run under sudo) or on a read-only disk still keeps us apart.
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        WarnUnguarded(file, "it is not a regular file");
        return;
    }
    const int fd =
        ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        WarnUnguarded(file, SystemReason(errno));
        return;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        WarnUnguarded(file, "it is not a regular file");
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            throw Engine::FileError(directory,
                                    "the data directory is in use by another program of the game (it "
                                    "holds the lock on " +
                                        file.string() +
                                        "); let that one end first, or give another --data-dir");
        }
        WarnUnguarded(file, SystemReason(error));
        return;
    }
    fd_ = fd;
}

DataDirectoryLock::~DataDirectoryLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace Zelto::App
