#include "lib/data/detail/save_file_source.h"

#include "engine/core/whole_file.h"

#include <utility>

namespace ZeltoLib::DataManagement::detail {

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
            source.state = SaveFileSource::State::Unreadable;
            source.reason = std::move(file.reason);
            break;
    }
    return source;
}

}  // namespace ZeltoLib::DataManagement::detail
