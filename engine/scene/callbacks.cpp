#include "engine/scene/callbacks.h"

#include "engine/scene/behaviour.h"
#include "engine/scene/detail/lifecycle.h"

#include <exception>

namespace Engine {
namespace {

/// Calls `call`; hands what an escaping exception says to `report`.
template <class Report>
bool Guard(const std::function<void()>& call, const Report& report) {
    try {
        call();
        return true;
    } catch (const std::exception& exception) {
        report(exception.what());
    } catch (...) {
        report("an exception of unknown type");
    }
    return false;
}

}  // namespace

bool InvokeGuarded(std::string_view what, const std::function<void()>& call) {
    return Guard(call, [what](const char* message) { detail::Lifecycle::ReportError(what, message); });
}

bool InvokeCallback(Behaviour& behaviour, std::string_view callback, const std::function<void()>& call) {
    // Held so that a callback which destroys its own tree at once cannot free the behaviour under
    // itself.
    const Ref<Behaviour> keep(&behaviour);
    return Guard(call, [&behaviour, callback](const char* message) {
        detail::Lifecycle::ReportException(behaviour, callback, message);
    });
}

int CallbackErrorCount() noexcept {
    return detail::Lifecycle::ErrorCount();
}

}  // namespace Engine
