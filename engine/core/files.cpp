#include "engine/core/files.h"

#include "engine/core/errors.h"
#include "engine/core/file_descriptor.h"
#include "engine/core/file_kind.h"
#include "engine/core/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <pthread.h>
#include <span>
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
/// A path that led to one thing when looked at and to another when opened or replaced.
constexpr std::string_view ChangedMeanwhile = "cannot write: what stands there changed while it was written";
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
/// starts, so that the link stays a link and its target takes the new content. Called only where the
/// chain ends at a regular file or at nothing, so that the text of every link in it names a path (a
/// link of /proc to a pipe, "pipe:[123]", does not).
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
    throw FileError(path, "cannot write: " + SystemReason(ELOOP), SystemError(ELOOP));
}

/// What a write finds at the end of `path`'s links: true with `end` filled for something there, false
/// for nothing (the name, or a part of the path above it, is missing). A loop of links, or a path the
/// system will not look at, is a FileError.
bool LookAtEnd(const std::filesystem::path& path, struct stat& end) {
    if (::stat(path.c_str(), &end) == 0) {
        return true;
    }
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) {
        return false;
    }
    if (error == ELOOP) {
        throw FileError(path,
                        "cannot write: its symbolic links lead round in a loop (" + SystemReason(error) + ")",
                        SystemError(error));
    }
    throw FileError(path, "cannot look at it: " + SystemReason(error), SystemError(error));
}

/// Why a write refuses what `path` leads to, of kind `mode`, a phrase about the path.
FileError Refused(const std::filesystem::path& path, mode_t mode) {
    struct stat own {};
    const bool linked = ::lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
    const std::string_view kind = NameOfKind(mode);
    std::string reason = linked ? "cannot write: it leads to " : "cannot write: it is ";
    reason += kind.empty() ? "something" : kind;
    reason += ", not a file";
    if (S_ISDIR(mode)) {
        reason += " (" + SystemReason(EISDIR) + ")";
        return {path, reason, SystemError(EISDIR)};
    }
    return {path, reason};
}

/// 0, or the system's error of the write that stopped.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        written += static_cast<std::size_t>(put);
    }
    return 0;
}

/// SIGPIPE held back on this thread while it lives, so that a write to a FIFO whose reader went away
/// fails with EPIPE instead of ending the program; the signal that write raised is taken, not left
/// pending for the program.
class PipeSignalHeld {
  public:
    PipeSignalHeld() noexcept {
        ::sigemptyset(&pipe_);
        ::sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        ::sigpending(&pending);
        pendingBefore_ = ::sigismember(&pending, SIGPIPE) == 1;
        ::pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~PipeSignalHeld() {
        sigset_t pending;
        ::sigpending(&pending);
        if (!pendingBefore_ && ::sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            ::sigtimedwait(&pipe_, nullptr, &now);
        }
        ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

  private:
    sigset_t pipe_{};
    sigset_t previous_{};
    bool pendingBefore_ = false;
};

/// Writes the bytes through the FIFO or character device `path` leads to, `end` as stat found it.
void WriteThrough(const std::filesystem::path& path, const struct stat& end,
                  std::span<const std::uint8_t> bytes) {
    const std::string kind(NameOfKind(end.st_mode));
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        const int error = errno;
        if (error == ENXIO && S_ISFIFO(end.st_mode)) {
            throw FileError(path, "cannot write: no program reads the FIFO (" + SystemReason(error) + ")",
                            SystemError(error));
        }
        throw FileError(path, "cannot open " + kind + " for writing: " + SystemReason(error),
                        SystemError(error));
    }
    struct stat opened {};
    if (::fstat(file.Get(), &opened) != 0 || opened.st_dev != end.st_dev || opened.st_ino != end.st_ino) {
        throw FileError(path, std::string(ChangedMeanwhile));
    }
    // Opened without waiting for a reader; written as a stream is, waiting for it to take the bytes.
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        throw FileError(path, "cannot write to " + kind + ": " + SystemReason(errno), SystemError(errno));
    }
    int error = 0;
    {
        const PipeSignalHeld held;
        error = WriteAll(file.Get(), bytes);
    }
    if (error == 0) {
        error = file.Close();
    }
    if (error == EPIPE) {
        throw FileError(
            path, "cannot write: the program reading it stopped before the end (" + SystemReason(error) + ")",
            SystemError(error));
    }
    if (error != 0) {
        throw FileError(path, "cannot write to " + kind + ": " + SystemReason(error), SystemError(error));
    }
}

/// Where the replace goes, for a message about `path`: nothing when it is `path` itself.
std::string Through(const std::filesystem::path& path, const std::filesystem::path& target) {
    return target == path ? std::string()
                          : " (replacing " + target.string() + ", where its symbolic link leads)";
}

/// Why no temporary file can be made beside `target`, the file a write to `path` replaces.
FileError NoTemporary(const std::filesystem::path& path, const std::filesystem::path& target, int error) {
    const std::string directory = target.parent_path().empty() ? "." : target.parent_path().string();
    const bool linked = target != path;
    struct stat info {};
    if (error == ENOENT && ::stat(directory.c_str(), &info) != 0) {
        return {path,
                "cannot write: the directory " + directory +
                    (linked ? ", where its symbolic link leads," : "") + " does not exist (" +
                    SystemReason(error) + ")",
                SystemError(error)};
    }
    return {path,
            "cannot create a temporary file in " + directory +
                (linked ? " (where its symbolic link leads)" : "") + ": " + SystemReason(error),
            SystemError(error)};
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

/// Replaces the regular file `path` leads to, or makes one where nothing stands (`end` null), by a
/// temporary renamed over it.
void Replace(const std::filesystem::path& path, const struct stat* end, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path target = WriteTarget(path);
    struct stat found {};
    const bool there = ::lstat(target.c_str(), &found) == 0;
    const bool same = end == nullptr ? !there
                                     : there && S_ISREG(found.st_mode) && found.st_dev == end->st_dev &&
                                           found.st_ino == end->st_ino;
    if (!same) {
        // A link of /proc to a file since deleted, say: no name leads to that file to replace it by.
        throw FileError(path, target == path ? std::string(ChangedMeanwhile)
                                             : "cannot write: the name its symbolic links end at, " +
                                                   target.string() + ", does not hold what they lead to");
    }
    const std::string through = Through(path, target);
    SweepStaleTemporaries(target.parent_path());
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = TemporaryPath(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 100)) {
            throw NoTemporary(path, target, errno);
        }
    }
    FileDescriptor file(fd);
    try {
        // The new file keeps the mode of the one it replaces.
        if (end != nullptr && ::fchmod(file.Get(), end->st_mode & 07777) != 0) {
            throw FileError(path, "cannot keep the file's mode: " + SystemReason(errno) + through);
        }
        if (const int error = WriteAll(file.Get(), bytes); error != 0) {
            throw FileError(path, "cannot write: " + SystemReason(error) + through, SystemError(error));
        }
        if (::fsync(file.Get()) != 0) {
            throw FileError(path, "cannot flush to disk: " + SystemReason(errno) + through,
                            SystemError(errno));
        }
        if (const int error = file.Close(); error != 0) {
            throw FileError(path, "cannot write: " + SystemReason(error) + through, SystemError(error));
        }
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            throw FileError(path, "cannot replace: " + SystemReason(errno) + through);
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncDirectory(target.parent_path());
}

/// WriteAllBytes, with a FIFO or a character device written through when `streams` says so.
void Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, bool streams) {
    RefuseNul(path);
    if (path.filename().empty()) {
        throw FileError(path, "cannot write: no file name");
    }
    struct stat end {};
    const bool present = LookAtEnd(path, end);
    if (present && !S_ISREG(end.st_mode)) {
        if (streams && (S_ISFIFO(end.st_mode) || S_ISCHR(end.st_mode))) {
            WriteThrough(path, end, bytes);
            return;
        }
        throw Refused(path, end.st_mode);
    }
    Replace(path, present ? &end : nullptr, bytes);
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
    Write(path, bytes, false);
}

void Files::WriteAllBytesOrStream(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    Write(path, bytes, true);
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
