#include "engine/services/json_lines_analytics_sink.h"

#include "engine/core/errors.h"
#include "engine/core/file_descriptor.h"
#include "engine/core/file_kind.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Engine {
namespace {

std::string SystemReason(int error) {
    return std::generic_category().message(error);
}

/// What stands at a path that is not a regular file, in words: "a FIFO".
std::string KindOf(mode_t mode) {
    const std::string_view kind = NameOfNonFile(mode);
    return kind.empty() ? "something that is not a regular file" : std::string(kind);
}

std::string NotARegularFile(mode_t mode) {
    return "it is " + KindOf(mode);
}

/// The report file opened for appending and for reading its last byte. Nothing here waits: what is
/// there is looked at before it is opened (a device is never opened), and the open does not block (a
/// FIFO); RegularFileSize checks the open file again, since the name may have changed in between.
int OpenForAppend(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        throw FileError(path, NotARegularFile(info.st_mode));
    }
    const int fd =
        ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        throw FileError(path, SystemReason(errno));
    }
    return fd;
}

off_t RegularFileSize(const FileDescriptor& file, const std::filesystem::path& path) {
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        throw FileError(path, SystemReason(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        throw FileError(path, NotARegularFile(info.st_mode));
    }
    return info.st_size;
}

/// Whether the file's last byte ends a line; an empty file does.
bool EndsALine(const FileDescriptor& file, off_t size, const std::filesystem::path& path) {
    if (size == 0) {
        return true;
    }
    char last = 0;
    const ssize_t got = ::pread(file.Get(), &last, 1, size - 1);
    if (got < 0) {
        throw FileError(path, SystemReason(errno));
    }
    return got == 1 && last == '\n';
}

void WriteAll(const FileDescriptor& file, const std::string& text, const std::filesystem::path& path) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t put = ::write(file.Get(), text.data() + written, text.size() - written);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError(path, SystemReason(errno));
        }
        written += static_cast<std::size_t>(put);
    }
}

std::filesystem::path PreviousOf(const std::filesystem::path& path) {
    std::filesystem::path previous = path;
    previous += ".1";
    return previous;
}

/// Makes the reports at `path` the previous ones, "<file>.1": a rename, which may replace a regular file
/// there, never anything else (a link, a FIFO, a directory), so that is refused.
void MoveToPrevious(const std::filesystem::path& path) {
    const std::filesystem::path previous = PreviousOf(path);
    struct stat info {};
    if (::lstat(previous.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        throw FileError(path,
                        "cannot move it to " + previous.string() + ", which is " + KindOf(info.st_mode));
    }
    Files::Rename(path, previous);
}

}  // namespace

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file) : file_(std::move(file)) {}

void JsonLinesAnalyticsSink::GameStarted(const std::string& levelText) {
    JsonValue event;
    event["event"] = "GameStarted";
    event["level"] = levelText;
    Append(event.dump());
}

void JsonLinesAnalyticsSink::GameFinished(bool completed, float score, const std::string& levelText) {
    JsonValue event;
    event["event"] = "GameFinished";
    event["completed"] = completed;
    event["score"] = score;
    event["level"] = levelText;
    Append(event.dump());
}

std::filesystem::path JsonLinesAnalyticsSink::Path() const {
    return file_.empty() ? Files::PersistentDataPath() / DefaultFileName : file_;
}

void JsonLinesAnalyticsSink::Append(const std::string& line) {
    try {
        const std::filesystem::path path = Path();
        for (bool rotated = false;;) {
            const FileDescriptor file(OpenForAppend(path));
            const off_t size = RegularFileSize(file, path);
            if (!rotated && size > 0 && static_cast<std::uintmax_t>(size) + line.size() + 1 > RotateAtBytes) {
                MoveToPrevious(path);
                rotated = true;
                continue;
            }
            // A line cut short by a crash or a full disk is closed first, so the report after it stays
            // a line of its own.
            std::string text = EndsALine(file, size, path) ? std::string() : std::string("\n");
            text += line;
            text += '\n';
            WriteAll(file, text, path);
            break;
        }
        lastWarning_.clear();
    } catch (const FileError& error) {
        Warn("analytics: cannot append to " +
             (error.path.empty() ? std::string("the data directory") : error.path.string()) + ": " +
             error.reason);
    }
}

void JsonLinesAnalyticsSink::Warn(const std::string& message) {
    if (message != lastWarning_) {
        Log::Warning(message);
        lastWarning_ = message;
    }
}

bool JsonLinesAnalyticsSink::DropStoredReports() {
    std::filesystem::path path;
    try {
        path = Path();
    } catch (const FileError&) {
        return false;
    }
    std::vector<std::string> removed;
    for (const std::filesystem::path& each : {path, PreviousOf(path)}) {
        struct stat info {};
        if (::lstat(each.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(each.c_str()) == 0) {
            removed.push_back(each.string());
        }
    }
    if (removed.empty()) {
        return false;
    }
    std::string message = "analytics: removed " + removed.front();
    if (removed.size() > 1) {
        message += " and " + removed.back();
    }
    message += " to make room for the save data on a full disk";
    Log::Warning(message);
    return true;
}

}  // namespace Engine
