/*
 * Matches a mode's file-type bits against one kind after another to get a phrase for error
 * messages.
 */
#include "engine/core/file_kind.h"

#include <sys/stat.h>

namespace Engine {

// Each phrase views a string literal, so it outlives the call.
std::string_view NameOfKind(mode_t mode) noexcept {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISLNK(mode)) {
        return "a symbolic link";
    }
    return {};
}

std::string_view NameOfNonFile(mode_t mode) noexcept {
    // Devices are caught first: S_IFBLK gives "a device", S_IFIFO still "a FIFO".
    return S_ISCHR(mode) || S_ISBLK(mode) ? "a device" : NameOfKind(mode);
}

}  // namespace Engine
