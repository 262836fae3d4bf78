#include "engine/core/file_kind.h"

#include <sys/stat.h>

namespace Engine {

std::string_view NameOfNonFile(mode_t mode) noexcept {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return {};
}

}  // namespace Engine
