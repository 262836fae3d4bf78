#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Zelto::TestSupport {

/// A FIFO that no program writes to: opening it for reading the plain way waits until a writer comes,
/// which here is never, unless the test itself becomes one.
class FifoWithoutWriter {
  public:
    /// How long a read may take before it counts as waiting on the FIFO.
    static constexpr std::chrono::seconds Patience{20};

    explicit FifoWithoutWriter(std::filesystem::path path) : path_(std::move(path)) {
        EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0) << path_;
    }

    /// Whether `read` comes back by itself. It runs on a thread of its own; when it still waits after
    /// Patience, the FIFO is opened for writing and closed, so that it does come back and the test can
    /// end, and the answer is false.
    [[nodiscard]] bool ReturnsUnaided(const std::function<void()>& read) const {
        std::future<void> done = std::async(std::launch::async, read);
        if (done.wait_for(Patience) == std::future_status::ready) {
            done.get();
            return true;
        }
        const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            ::close(writer);
        }
        done.wait();
        return false;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace Zelto::TestSupport
