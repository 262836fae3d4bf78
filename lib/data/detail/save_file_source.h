#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ZeltoLib::DataManagement::detail {

/// A save file is a few hundred bytes; anything past this bound is not one, and reading it whole
/// would only take memory.
inline constexpr std::size_t MostSaveFileBytes = std::size_t{1} << 20;

/// What is found at the save file's path.
struct SaveFileSource {
    enum class State {
        /// Nothing there (a dangling symbolic link included): play starts from empty data.
        Missing,
        /// A regular file within the bound; `bytes` holds it.
        Read,
        /// Something that cannot be a save file: a directory, a FIFO, a device, a socket, a file
        /// past the bound, a symbolic link that loops (or a chain past the system's limit). `reason`
        /// says which.
        NotASaveFile,
        /// A file the system refuses to read (no permission, an input error, a loop in the directories
        /// above it). `reason` says why; the file may be fine once that is mended.
        Unreadable,
    };

    State state = State::Missing;
    std::vector<std::uint8_t> bytes;
    std::string reason;
};

/// Reads the save file at `path` as the engine reads every file (Engine::WholeFile): never blocking on
/// it, only a regular file opened for reading, at most MostSaveFileBytes read. Never throws for what is
/// at the path.
[[nodiscard]] SaveFileSource ReadSaveFileSource(const std::filesystem::path& path);

}  // namespace ZeltoLib::DataManagement::detail
