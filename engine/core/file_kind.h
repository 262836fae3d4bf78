#pragma once

#include <string_view>
#include <sys/types.h>

namespace Engine {

/// What stands at a path that is not a regular file, by the mode the system gives for it, in words for
/// a message: "a directory", "a FIFO", "a device", "a socket". Empty for a regular file and for a kind
/// with no such name.
[[nodiscard]] std::string_view NameOfNonFile(mode_t mode) noexcept;

}  // namespace Engine
