#pragma once

#include <string_view>

namespace Zelto::App {

/// Keeps a second program of ours off the data directory while it lives: each program saves its whole
/// data at every level end, so two on one directory would lose what the other saved. It is an advisory
/// lock (flock) on LockFileName in the directory, which the system drops when the process ends however
/// it ends, so a killed program's lock never blocks; the empty file itself stays.
class DataDirectoryLock {
  public:
    static constexpr std::string_view LockFileName = "zelto.lock";

    /// Locks the persistent data directory (Engine::Files::PersistentDataPath). Engine::FileError,
    /// naming the directory and saying it is in use, when another program holds the lock. When the
    /// lock cannot be taken for another reason (no data directory, a read-only one without the file,
    /// something other than a file at the lock's name, a file system without locks), a warning says
    /// so and the program goes on unguarded.
    DataDirectoryLock();
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  private:
    int fd_ = -1;
};

}  // namespace Zelto::App
