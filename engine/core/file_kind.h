#pragma once

#include <string_view>
#include <sys/types.h>

namespace Engine {

/// What stands at a path that is not a regular file, by the mode the system gives for it, in words for
/// a message: "a directory", "a FIFO", "a character device", "a block device", "a socket", "a symbolic
/// link" (lstat's mode for a link itself). Empty for a regular file and for a kind with no such name.
[[nodiscard]] std::string_view NameOfKind(mode_t mode) noexcept;

/// NameOfKind as a read says it, where either kind of device is "a device": a read refuses both alike.
[[nodiscard]] std::string_view NameOfNonFile(mode_t mode) noexcept;

}  // namespace Engine
