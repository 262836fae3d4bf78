#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

/// A whole file as the engine reads every file: only a regular file is opened, the open never waits
/// (a FIFO would wait for a writer) and never makes a terminal ours, and at most a stated number of
/// bytes is taken. The file is looked at before it is opened (opening a device may act on it) and
/// again once open (the path may have changed in between). A file found longer than the bound while
/// it is read, whatever its size said when looked at, is refused, never cut short.
struct WholeFile {
    enum class Outcome {
        /// `bytes` holds the file.
        Read,
        /// Nothing at the path, a dangling symbolic link included.
        Missing,
        /// A directory, a FIFO, a device, a socket: never opened for reading, or closed unread.
        NotAFile,
        /// Past the bound, by its size or by what was read.
        TooLarge,
        /// The system refuses to look at, open or read it (no permission, an input error), or the path
        /// holds a NUL byte (the system would cut it short and read another file).
        Unreadable,
    };

    Outcome outcome = Outcome::Missing;
    std::vector<std::uint8_t> bytes;
    /// Why it was not read, a phrase about the file: "it is a FIFO, not a file", "it is larger than
    /// 1024 bytes", "cannot open it for reading: Permission denied". Empty when it was read.
    std::string reason;

    /// Reads the file at `path`, at most `mostBytes` of it (below the largest std::size_t); never throws
    /// for what is at the path.
    [[nodiscard]] static WholeFile Read(const std::filesystem::path& path, std::size_t mostBytes);
};

}  // namespace Engine
