#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <limits>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace Zelto::TestSupport {

/// A program that reads a FIFO: opened for reading at once (so that a writer finds a reader), then read
/// on a thread of its own, a little at a time, until the writer closes it or `most` bytes came; then it
/// stops reading and closes it.
class FifoReader {
  public:
    /// How long it waits for bytes before it gives up, so that a write that never comes ends the test.
    static constexpr int PatienceMilliseconds = 20'000;

    explicit FifoReader(const std::filesystem::path& path,
                        std::size_t most = std::numeric_limits<std::size_t>::max())
        : reader_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        EXPECT_GE(reader_, 0) << path << ": " << std::strerror(errno);
        taken_ = std::async(std::launch::async, [this, most] {
            std::string taken;
            std::array<char, 1000> buffer{};
            pollfd ready{reader_, POLLIN, 0};
            while (taken.size() < most && ::poll(&ready, 1, PatienceMilliseconds) > 0) {
                const ssize_t got =
                    ::read(reader_, buffer.data(), std::min(buffer.size(), most - taken.size()));
                if (got == 0) {
                    break;
                }
                if (got > 0) {
                    taken.append(buffer.data(), static_cast<std::size_t>(got));
                }
            }
            ::close(reader_);
            return taken;
        });
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;
    ~FifoReader() {
        if (taken_.valid()) {
            taken_.wait();
        }
    }

    /// What it read, once it stopped; once.
    [[nodiscard]] std::string Taken() { return taken_.get(); }

  private:
    int reader_;
    std::future<std::string> taken_;
};

/// What the reader of a FIFO or a pipe, opened without blocking, holds now, without waiting for more.
inline std::string Drain(int reader) {
    std::string taken;
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
    while ((got = ::read(reader, buffer.data(), buffer.size())) > 0) {
        taken.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return taken;
}

}  // namespace Zelto::TestSupport
