#include "engine/core/files.h"

#include "engine/core/errors.h"
#include "engine/core/file_descriptor.h"
#include "engine/core/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Engine {
namespace {

constexpr const char* ApplicationDirectory = "zelto-delivery";

std::filesystem::path& Override() {
    static std::filesystem::path path;
    return path;
}

/// A path the system would cut at its first NUL byte, taking it for another one.
void RefuseNul(const std::filesystem::path& path) {
    if (path.native().find('\0') != std::string::npos) {
        throw FileError(path, "the path holds a NUL byte");
    }
}

std::string SystemReason(int error) {
    return std::generic_category().message(error);
}

std::error_code SystemError(int error) {
    return {error, std::generic_category()};
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

/// The file's bytes, or a FileError naming it and saying why not.
std::vector<std::uint8_t> ReadWhole(const std::filesystem::path& path, std::size_t mostBytes) {
    WholeFile file = WholeFile::Read(path, mostBytes);
    if (file.outcome != WholeFile::Outcome::Read) {
        throw FileError(path, file.reason);
    }
    return std::move(file.bytes);
}

constexpr std::string_view TemporaryPrefix = ".zelto-";
constexpr std::string_view TemporarySuffix = ".tmp";
/// Symbolic links followed to the file a write replaces, as the system's own limit.
constexpr int MostLinksFollowed = 40;

/// A fresh name beside the target, so the final rename stays within one file system:
/// ".zelto-<process id>-<count>.tmp", short whatever the target's name, so that every name the
/// system takes can be written.
std::filesystem::path TemporaryPath(const std::filesystem::path& target) {
    static unsigned counter = 0;
    ++counter;
    std::string name(TemporaryPrefix);
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter);
    name += TemporarySuffix;
    std::filesystem::path temporary = target;
    temporary.replace_filename(name);
    return temporary;
}

/// The process that made a temporary of our pattern, or 0 for a name that is not one.
pid_t TemporaryOwner(std::string_view name) {
    if (!name.starts_with(TemporaryPrefix) || !name.ends_with(TemporarySuffix)) {
        return 0;
    }
    name.remove_prefix(TemporaryPrefix.size());
    name.remove_suffix(TemporarySuffix.size());
    const std::size_t dash = name.find('-');
    const std::string_view owner = name.substr(0, dash);
    const std::string_view count =
        dash == std::string_view::npos ? std::string_view() : name.substr(dash + 1);
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.size() <= 10 &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(owner) || !digits(count)) {
        return 0;
    }
    const long long id = std::stoll(std::string(owner));
    return id > 0 && id <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(id) : 0;
}

/// Removes the temporaries that writes killed before their rename left in `directory`: those of a
/// process that is gone, and this process's own (its writes run one at a time, so none is under way).
/// A temporary of a live process may be a write in progress and stays. Best effort: what cannot be
/// listed or removed stays for a later write.
void SweepStaleTemporaries(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::directory_iterator it(directory.empty() ? "." : directory, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const pid_t owner = TemporaryOwner(it->path().filename().native());
        if (owner == 0) {
            continue;
        }
        const bool gone = owner == ::getpid() || (::kill(owner, 0) != 0 && errno == ESRCH);
        if (gone) {
            ::unlink(it->path().c_str());
        }
    }
}

/// The file a write to `path` replaces: `path` itself, or the end of the chain of symbolic links it
/// starts, so that the link stays a link and its target takes the new content.
std::filesystem::path WriteTarget(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    for (int followed = 0; followed <= MostLinksFollowed; ++followed) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error)) || error) {
            return target;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) {
            throw FileError(path,
                            "cannot follow the symbolic link " + target.string() + ": " + error.message());
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    throw FileError(path, "cannot write: " + SystemReason(ELOOP));
}

void WriteAll(int fd, const std::uint8_t* data, std::size_t size, const std::filesystem::path& target) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t put = ::write(fd, data + written, size - written);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError(target, "cannot write: " + SystemReason(errno), SystemError(errno));
        }
        written += static_cast<std::size_t>(put);
    }
}

void SyncDirectory(const std::filesystem::path& directory) {
    // Makes the rename itself durable. Some file systems refuse fsync on a directory; the file's own
    // data is already on disk then, so that is not worth failing the write for.
    FileDescriptor dir(
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) {
        ::fsync(dir.Get());
    }
}

}  // namespace

std::filesystem::path Files::PersistentDataPath() {
    std::filesystem::path path = Override();
    if (path.empty()) {
        const std::string fromEnvironment = Environment("ZELTO_DATA_DIR");
        const std::string xdgDataHome = Environment("XDG_DATA_HOME");
        const std::string home = Environment("HOME");
        if (!fromEnvironment.empty()) {
            path = fromEnvironment;
        } else if (!xdgDataHome.empty() && std::filesystem::path(xdgDataHome).is_absolute()) {
            // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
            path = std::filesystem::path(xdgDataHome) / ApplicationDirectory;
        } else if (!home.empty()) {
            path = std::filesystem::path(home) / ".local" / "share" / ApplicationDirectory;
        } else {
            throw FileError("",
                            "no persistent data directory: ZELTO_DATA_DIR, XDG_DATA_HOME and HOME are unset");
        }
    }
    RefuseNul(path);
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        throw FileError(path, "cannot create the data directory: " + error.message());
    }
    return path;
}

void Files::SetPersistentDataPath(std::filesystem::path path) {
    Override() = std::move(path);
}

bool Files::Exists(const std::filesystem::path& path) noexcept {
    if (path.native().find('\0') != std::string::npos) {
        return false;
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::vector<std::uint8_t> Files::ReadAllBytes(const std::filesystem::path& path, std::size_t mostBytes) {
    return ReadWhole(path, mostBytes);
}

std::string Files::ReadAllText(const std::filesystem::path& path, std::size_t mostBytes) {
    const std::vector<std::uint8_t> bytes = ReadWhole(path, mostBytes);
    return {bytes.begin(), bytes.end()};
}

void Files::WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    RefuseNul(path);
    if (path.filename().empty()) {
        throw FileError(path, "cannot write: no file name");
    }
    const std::filesystem::path target = WriteTarget(path);
    SweepStaleTemporaries(target.parent_path());
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = TemporaryPath(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 100)) {
            throw FileError(path, "cannot create a temporary file beside it: " + SystemReason(errno),
                            SystemError(errno));
        }
    }
    FileDescriptor file(fd);
    try {
        // The new file keeps the mode of the one it replaces.
        struct stat replaced {};
        if (::stat(target.c_str(), &replaced) == 0 && ::fchmod(file.Get(), replaced.st_mode & 07777) != 0) {
            throw FileError(path, "cannot keep the file's mode: " + SystemReason(errno));
        }
        WriteAll(file.Get(), bytes.data(), bytes.size(), path);
        if (::fsync(file.Get()) != 0) {
            throw FileError(path, "cannot flush to disk: " + SystemReason(errno), SystemError(errno));
        }
        if (const int error = file.Close(); error != 0) {
            throw FileError(path, "cannot write: " + SystemReason(error), SystemError(error));
        }
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            throw FileError(path, "cannot replace: " + SystemReason(errno));
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncDirectory(target.parent_path());
}

void Files::WriteAllText(const std::filesystem::path& path, std::string_view text) {
    WriteAllBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void Files::Delete(const std::filesystem::path& path) {
    RefuseNul(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return;
    }
    if (error) {
        throw FileError(path, "cannot delete: " + error.message());
    }
    if (std::filesystem::is_directory(status)) {
        throw FileError(path, "cannot delete: is a directory");
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        throw FileError(path, "cannot delete: " + SystemReason(errno));
    }
}

void Files::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    RefuseNul(from);
    RefuseNul(to);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        throw FileError(from, "cannot rename to " + to.string() + ": " + SystemReason(errno));
    }
}

std::vector<FileEntry> Files::List(const std::filesystem::path& directory) {
    RefuseNul(directory);
    std::error_code error;
    std::filesystem::directory_iterator it(directory, error);
    if (error) {
        throw FileError(directory, "cannot list: " + error.message());
    }
    std::vector<FileEntry> entries;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::filesystem::directory_entry& entry = *it;
        FileEntry listed;
        listed.name = entry.path().filename().string();
        std::error_code entryError;
        listed.lastWriteTime = entry.last_write_time(entryError);
        if (entryError) {
            throw FileError(entry.path(), "cannot read the last write time: " + entryError.message());
        }
        listed.isDirectory = entry.is_directory(entryError);
        entries.push_back(std::move(listed));
    }
    if (error) {
        throw FileError(directory, "cannot list: " + error.message());
    }
    std::sort(entries.begin(), entries.end(),
              [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
    return entries;
}

void Files::ResetForTests() {
    Override().clear();
}

}  // namespace Engine
