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

std::string SystemReason(int error) {
    return std::generic_category().message(error);
}

/// An exclusive lock on an open file, or why there is none.
struct Lock {
    int fd = -1;
    std::string reason;
    /// Another open file holds it: another program of ours.
    bool held = false;
};

/// Takes the lock on `fd` as just opened (below 0: the open failed, errno says why); the descriptor is
/// closed when no lock is taken.
Lock Take(int fd) {
    Lock lock;
    if (fd < 0) {
        lock.reason = "cannot open it: " + SystemReason(errno);
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        lock.held = error == EWOULDBLOCK;
        lock.reason = "cannot lock it: " + SystemReason(error);
        return lock;
    }
    lock.fd = fd;
    return lock;
}

/// The directory, opened for reading only: a lock needs no more, so a read-only one is locked too.
Lock LockDirectory(const std::filesystem::path& directory) {
    return Take(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

/// The lock file as older builds lock it. Looked at before it is opened, so that a device is never
/// opened; the open does not wait (a FIFO), and the open file is checked again. Opened for reading
/// only, so that one left by another user (a run under sudo) still keeps us apart.
Lock LockFile(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return Lock{-1, "it is not a regular file", false};
    }
    const int fd =
        ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return Lock{-1, "it is not a regular file", false};
    }
    return Take(fd);
}

[[noreturn]] void ThrowInUse(const std::filesystem::path& directory, const std::string& locked) {
    throw Engine::FileError(directory,
                            "the data directory is in use by another program of the game (it holds "
                            "the lock on " +
                                locked + "); let that one end first, or give another --data-dir");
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
    const Lock onDirectory = LockDirectory(directory);
    if (onDirectory.held) {
        ThrowInUse(directory, "the directory");
    }
    const std::filesystem::path file = directory / LockFileName;
    const Lock onFile = LockFile(file);
    if (onFile.held) {
        if (onDirectory.fd >= 0) {
            ::close(onDirectory.fd);
        }
        ThrowInUse(directory, file.string());
    }
    directory_ = onDirectory.fd;
    file_ = onFile.fd;
    if (directory_ >= 0) {
        return;
    }
    const std::string unlocked =
        "The data directory cannot be locked (" + directory.string() + ": " + onDirectory.reason;
    if (file_ >= 0) {
        Engine::Log::Warning(unlocked + "); only the lock on " + file.string() +
                             " keeps another program of the game off it, and only while that file stays.");
    } else {
        Engine::Log::Warning(unlocked + "; " + file.string() + ": " + onFile.reason +
                             "); another program of the game playing on it at the same time would not be "
                             "kept off.");
    }
}

DataDirectoryLock::~DataDirectoryLock() {
    for (const int fd : {directory_, file_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

}  // namespace Zelto::App
