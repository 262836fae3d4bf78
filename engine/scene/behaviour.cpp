/*
 * Links a behaviour to its object and passes changes of its state on to the lifecycle and routine
 * code.
 */
#include "engine/scene/behaviour.h"

#include "base/assert.h"
#include "engine/scene/detail/lifecycle.h"
#include "engine/scene/detail/routines.h"
#include "engine/scene/scene_object.h"

#include <utility>

namespace Engine {

Behaviour::~Behaviour() = default;

Ref<SceneObject> Behaviour::sceneObject() const {
    return Ref<SceneObject>(sceneObject_);
}

Ref<Transform> Behaviour::transform() const {
    // The back link is null before attachment and after destruction, so it is tested before use.
    return sceneObject_ != nullptr ? sceneObject_->transform() : Ref<Transform>();
}

void Behaviour::SetEnabled(bool enabled) {
    ZELTO_ASSERT(!isDestroyed(), "enabling or disabling a destroyed behaviour");
    // Setting the same value again ends here, without a Sync.
    if (enabled_ == enabled) {
        return;
    }
    // Set before Sync, which receives only the behaviour and so must find the new value in it.
    enabled_ = enabled;
    detail::Lifecycle::Sync(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return detail::Routines::Start(*this, std::move(routine));
}

// NOLINTNEXTLINE(readability-make-member-function-const): the routines are this behaviour's state
void Behaviour::StopAllRoutines() noexcept {
    detail::Routines::StopOwnedBy(*this);
}

}  // namespace Engine
