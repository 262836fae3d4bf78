#include "lib/data/detail/save_file_source.h"

#include "engine/core/file_descriptor.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace ZeltoLib::DataManagement::detail {
namespace {

using State = SaveFileSource::State;

SaveFileSource Failed(State state, std::string reason) {
    SaveFileSource source;
    source.state = state;
    source.reason = std::move(reason);
    return source;
}

SaveFileSource SystemFailure(std::string_view what, int error) {
    if (error == ENOENT) {
        return {};
    }
    return Failed(State::Unreadable, std::string(what) + ": " + std::generic_category().message(error));
}

/// Why a file of this kind is not a save file; empty for a regular file.
std::string NotRegular(mode_t mode) {
    if (S_ISREG(mode)) {
        return {};
    }
    if (S_ISDIR(mode)) {
        return "it is a directory, not a file";
    }
    if (S_ISFIFO(mode)) {
        return "it is a FIFO, not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device, not a file";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket, not a file";
    }
    return "it is not a regular file";
}

std::string TooLarge() {
    return "it is larger than " + std::to_string(MostSaveFileBytes) + " bytes, far more than a save";
}

}  // namespace

SaveFileSource ReadSaveFileSource(const std::filesystem::path& path) {
    if (path.native().find('\0') != std::string::npos) {
        return Failed(State::Unreadable, "the path holds a NUL byte");
    }
    // Look before opening: opening a FIFO waits for a writer, and opening a device may act on it.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return SystemFailure("cannot look at it", errno);
    }
    if (std::string reason = NotRegular(info.st_mode); !reason.empty()) {
        return Failed(State::NotASaveFile, std::move(reason));
    }
    if (static_cast<std::uintmax_t>(info.st_size) > MostSaveFileBytes) {
        return Failed(State::NotASaveFile, TooLarge());
    }
    // The path may have changed in between: never block on the open, and look again at what was opened.
    const Engine::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        return SystemFailure("cannot open it for reading", errno);
    }
    if (::fstat(file.Get(), &info) != 0) {
        return SystemFailure("cannot read it", errno);
    }
    if (std::string reason = NotRegular(info.st_mode); !reason.empty()) {
        return Failed(State::NotASaveFile, std::move(reason));
    }
    SaveFileSource source;
    source.state = State::Read;
    // Read to the end rather than trusting the size, but never past the bound: one byte beyond it
    // tells a file that grew past the bound from one that ends there.
    constexpr std::size_t Limit = MostSaveFileBytes + 1;
    source.bytes.resize(std::min(static_cast<std::size_t>(info.st_size), MostSaveFileBytes) + 1);
    std::size_t filled = 0;
    while (true) {
        if (filled == source.bytes.size()) {
            if (filled == Limit) {
                break;
            }
            source.bytes.resize(std::min(Limit, filled * 2));
        }
        const ssize_t got = ::read(file.Get(), source.bytes.data() + filled, source.bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return SystemFailure("cannot read it", errno);
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    if (filled > MostSaveFileBytes) {
        return Failed(State::NotASaveFile, TooLarge());
    }
    source.bytes.resize(filled);
    return source;
}

}  // namespace ZeltoLib::DataManagement::detail
