#pragma once

#include <string_view>

namespace Zelto::App {

/// Keeps a second program of ours off the data directory while it lives: each program saves its whole
/// data at every level end, so two on one directory would lose what the other saved. It is an advisory
/// lock (flock) on the directory itself, which the system drops when the process ends however it ends,
/// so a killed program's lock never blocks, and which nothing standing in the directory can undo.
/// Older builds lock the file LockFileName in the directory instead; it is locked too (made empty when
/// missing) so that they and this build keep each other off.
class DataDirectoryLock {
  public:
    static constexpr std::string_view LockFileName = "zelto.lock";

    /// Locks the persistent data directory (Engine::Files::PersistentDataPath). Engine::FileError,
    /// naming the directory and saying it is in use, when another program holds the lock on it or on
    /// LockFileName. When the directory cannot be locked for another reason (a file system without
    /// locks), a warning says so, and whether LockFileName could be locked instead, and the program goes
    /// on. What stands at LockFileName (nothing, a FIFO, a directory, a link, a file this user may not
    /// read) matters only then. Without a data directory nothing is locked: nothing can be saved either.
    DataDirectoryLock();
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  private:
    int directory_ = -1;
    int file_ = -1;
};

}  // namespace Zelto::App
