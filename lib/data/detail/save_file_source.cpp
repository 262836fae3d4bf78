#include "lib/data/detail/save_file_source.h"

#include "engine/core/whole_file.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace ZeltoLib::DataManagement::detail {
namespace {

/// Whether the path's own last name is a symbolic link the system gives up following (a loop, or a
/// chain past the system's limit). A loop in a directory above it is no such link: the link itself
/// cannot be reached to be moved.
bool IsEndlessLink(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::symlink) {
        return false;
    }
    return std::filesystem::status(path, error).type() == std::filesystem::file_type::none &&
           error.value() == ELOOP;
}

}  // namespace

SaveFileSource ReadSaveFileSource(const std::filesystem::path& path) {
    using Outcome = Engine::WholeFile::Outcome;
    Engine::WholeFile file = Engine::WholeFile::Read(path, MostSaveFileBytes);
    SaveFileSource source;
    switch (file.outcome) {
        case Outcome::Read:
            source.state = SaveFileSource::State::Read;
            source.bytes = std::move(file.bytes);
            break;
        case Outcome::Missing:
            break;
        case Outcome::NotAFile:
            source.state = SaveFileSource::State::NotASaveFile;
            source.reason = std::move(file.reason);
            break;
        case Outcome::TooLarge:
            source.state = SaveFileSource::State::NotASaveFile;
            source.reason = file.reason + ", far more than a save";
            break;
        case Outcome::Unreadable:
            if (IsEndlessLink(path)) {
                // It leads to no data, now or once a permission is mended.
                source.state = SaveFileSource::State::NotASaveFile;
                source.reason = "it is a symbolic link that never leads to a file: " +
                                std::generic_category().message(ELOOP);
                break;
            }
            source.state = SaveFileSource::State::Unreadable;
            source.reason = std::move(file.reason);
            break;
    }
    return source;
}

}  // namespace ZeltoLib::DataManagement::detail
