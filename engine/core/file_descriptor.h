#pragma once

#include <cerrno>
#include <unistd.h>

namespace Engine {

/// An open POSIX file descriptor, closed when the scope ends, however it ends. Below 0 holds none.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    [[nodiscard]] int Get() const noexcept { return fd_; }
    /// Closes now and reports the error (0 for none); close can fail on the last write-back of a file.
    int Close() noexcept {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

}  // namespace Engine
