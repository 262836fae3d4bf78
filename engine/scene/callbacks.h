#pragma once

#include "engine/scene/fwd.h"

#include <functional>
#include <string_view>

/// Calling into code that may throw from the frame: behaviour callbacks, the callbacks an area adds
/// (contact reports, IK passes, click listeners), an area's own stages and reactions. An exception that
/// escapes is logged at error level and counted, and the frame goes on.
namespace Engine {

/// Calls `call`. An exception escaping it is logged as "<what> threw: <its message>", counted (see
/// CallbackErrorCount) and swallowed; the result is false then.
bool InvokeGuarded(std::string_view what, const std::function<void()>& call);

/// InvokeGuarded for the callback named `callback` of `behaviour`: the message names the callback, the
/// behaviour's type and its object's path ("OnTriggerEnter of Game::House on /House 1 threw: ...").
bool InvokeCallback(Behaviour& behaviour, std::string_view callback, const std::function<void()>& call);

/// Exceptions caught this way (behaviour callbacks and routines included) since start-up or the last
/// ResetForTests; each was logged at error level. The headless runner fails when it is not 0.
[[nodiscard]] int CallbackErrorCount() noexcept;

}  // namespace Engine
