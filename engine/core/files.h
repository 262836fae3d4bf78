#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One entry of a directory listing.
struct FileEntry {
    std::string name;  ///< the entry's file name, without its directory
    std::filesystem::file_time_type lastWriteTime;
    bool isDirectory = false;
};

/// The file system as the game sees it: the persistent per-application data directory and whole-file
/// operations on paths. Every failure is a FileError naming the path, except for Exists; a path holding
/// a NUL byte (which the system would cut short) is refused. Relative
/// paths are relative to the working directory; join them with PersistentDataPath() for saved data.
/// Main thread only.
class Files {
  public:
    /// The directory for data kept between runs, created when missing. The first that is set wins:
    /// SetPersistentDataPath, the environment variable ZELTO_DATA_DIR, $XDG_DATA_HOME/zelto-delivery
    /// (an absolute XDG_DATA_HOME only), ~/.local/share/zelto-delivery.
    [[nodiscard]] static std::filesystem::path PersistentDataPath();
    /// Overrides the data directory (the desktop program's --data-dir); an empty path drops the override.
    static void SetPersistentDataPath(std::filesystem::path path);

    /// Whether a file (not a directory) is at `path`; never throws.
    [[nodiscard]] static bool Exists(const std::filesystem::path& path) noexcept;
    /// The most bytes a whole-file read takes unless its caller states another bound.
    static constexpr std::size_t DefaultMostBytes = std::size_t{64} << 20;

    /// The whole file, read as WholeFile reads it: a regular file only, opened without blocking, at
    /// most `mostBytes`. A FileError naming the file says why it is not read: nothing there, a
    /// directory, a FIFO, a device or another thing that is not a file, a file larger than the bound
    /// (or found so while it is read), a system error.
    [[nodiscard]] static std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path,
                                                                std::size_t mostBytes = DefaultMostBytes);
    /// ReadAllBytes as text: the file's bytes as they are (no newline or encoding translation).
    [[nodiscard]] static std::string ReadAllText(const std::filesystem::path& path,
                                                 std::size_t mostBytes = DefaultMostBytes);
    /// Creates or replaces the file atomically: the bytes go to a temporary file in the same directory,
    /// are flushed to disk, and that file is renamed over `path`, so a crash leaves either the old file
    /// or the new one, and the old one stays readable until the new one replaces it. Only a regular
    /// file, or a name where nothing stands, is replaced: anything else the path leads to (a directory,
    /// a FIFO, a device, a socket, symbolic links in a loop) is refused, left as it was, with a
    /// FileError saying what it is. A replaced file keeps its mode; through a symbolic link, the link
    /// stays and the file it leads to (or the name it leads to, where nothing stands) is written.
    /// Temporaries that earlier, killed writes left in the directory are removed. The directory must
    /// exist (the error names the one missing). A failed create, write or flush carries the system's
    /// error in FileError::code (a full disk is std::errc::no_space_on_device).
    static void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    /// WriteAllBytes, except that a FIFO or a character device that the path leads to (/dev/stdout into
    /// a pipe, /dev/null) is written through as a stream: opened without waiting, so a FIFO that no
    /// program reads is a FileError saying so, then written to the end, as slowly as its reader takes
    /// it. A reader that stops early is a FileError too, never a signal that ends the program.
    static void WriteAllBytesOrStream(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    /// WriteAllBytes of the text's bytes.
    static void WriteAllText(const std::filesystem::path& path, std::string_view text);
    /// Removes the file; nothing happens when there is none. A directory is refused.
    static void Delete(const std::filesystem::path& path);
    /// Moves `from` to `to`, replacing a file at `to`.
    static void Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    /// The entries of `directory`, sorted by name.
    [[nodiscard]] static std::vector<FileEntry> List(const std::filesystem::path& directory);

    /// Drops the SetPersistentDataPath override.
    static void ResetForTests();
};

}  // namespace Engine
