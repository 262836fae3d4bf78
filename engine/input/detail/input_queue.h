#pragma once

#include "engine/input/input_event.h"

#include <vector>

namespace Engine::detail {

/// The events InputFeed queued for the next snapshot, oldest first.
[[nodiscard]] std::vector<InputEvent>& PendingInputEvents() noexcept;

}  // namespace Engine::detail
