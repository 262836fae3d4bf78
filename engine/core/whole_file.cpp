/*
 * Loads a regular file into memory up to a byte bound and reports failures as an outcome with a
 * reason instead of throwing for them. The path is checked first, then the opened descriptor is
 * checked again, and the read loop enforces the bound itself. A failure result is built afresh, so
 * it never carries partly read bytes.
 */
#include "engine/core/whole_file.h"

#include "base/assert.h"
#include "engine/core/file_descriptor.h"
#include "engine/core/file_kind.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Engine {
namespace {

using Outcome = WholeFile::Outcome;

WholeFile Failed(Outcome outcome, std::string reason) {
    WholeFile file;
    file.outcome = outcome;
    file.reason = std::move(reason);
    return file;
}

// Only ENOENT counts as Missing; other errors, such as a denied permission, give Unreadable.
WholeFile SystemFailure(std::string_view what, int error) {
    return Failed(error == ENOENT ? Outcome::Missing : Outcome::Unreadable,
                  std::string(what) + ": " + std::generic_category().message(error));
}

/// Why a file of this kind is not read; empty for a regular file.
std::string NotRegular(mode_t mode) {
    if (S_ISREG(mode)) {
        return {};
    }
    const std::string_view kind = NameOfNonFile(mode);
    return kind.empty() ? "it is not a regular file" : "it is " + std::string(kind) + ", not a file";
}

WholeFile TooLarge(std::size_t mostBytes) {
    return Failed(Outcome::TooLarge, "it is larger than " + std::to_string(mostBytes) + " bytes");
}

}  // namespace

WholeFile WholeFile::Read(const std::filesystem::path& path, std::size_t mostBytes) {
    ZELTO_ASSERT(mostBytes < std::numeric_limits<std::size_t>::max(),
                 "the bound leaves no byte to read past it");
    // c_str() would end at the NUL, so the system calls would act on a shorter path.
    if (path.native().find('\0') != std::string::npos) {
        return Failed(Outcome::Unreadable, "the path holds a NUL byte");
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return SystemFailure("cannot look at it", errno);
    }
    if (std::string reason = NotRegular(info.st_mode); !reason.empty()) {
        return Failed(Outcome::NotAFile, std::move(reason));
    }
    if (static_cast<std::uintmax_t>(info.st_size) > mostBytes) {
        return TooLarge(mostBytes);
    }
    // The path may have changed since stat: O_NONBLOCK keeps the open from waiting for a writer if
    // it now names a FIFO.
    const FileDescriptor opened(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (opened.Get() < 0) {
        return SystemFailure("cannot open it for reading", errno);
    }
    // Describes the file actually opened and refreshes st_size for the first buffer.
    if (::fstat(opened.Get(), &info) != 0) {
        return SystemFailure("cannot read it", errno);
    }
    if (std::string reason = NotRegular(info.st_mode); !reason.empty()) {
        return Failed(Outcome::NotAFile, std::move(reason));
    }
    WholeFile file;
    file.outcome = Outcome::Read;
    // Read to the end rather than trusting the size, but never past the bound: one byte beyond it
    // tells a file that grew past the bound from one that ends there.
    const std::size_t limit = mostBytes + 1;
    // The spare byte lets a file of the reported size reach its end without growing the buffer: 10
    // bytes get 11, the first read can fill 10 and the next returns 0.
    file.bytes.resize(std::min(static_cast<std::size_t>(info.st_size), mostBytes) + 1);
    std::size_t filled = 0;
    while (true) {
        if (filled == file.bytes.size()) {
            if (filled == limit) {
                break;
            }
            // With a bound of 10000 and a reported size of 0, the buffer can grow 1, 4096, 8192,
            // 10001.
            file.bytes.resize(std::min(limit, std::max<std::size_t>(filled * 2, 4096)));
        }
        const ssize_t got = ::read(opened.Get(), file.bytes.data() + filled, file.bytes.size() - filled);
        if (got < 0) {
            // The interrupted call transferred nothing, so it is repeated at the same offset.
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
    if (filled > mostBytes) {
        return TooLarge(mostBytes);
    }
    file.bytes.resize(filled);
    return file;
}

}  // namespace Engine
