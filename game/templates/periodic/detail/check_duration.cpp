/*
 * Refuses a cycle duration that is not above 0 with a ContentError.
 */
#include "game/templates/periodic/detail/check_duration.h"

#include "engine/assets/errors.h"

namespace ZeltoGame::Templates::PeriodicMovement::detail {

void CheckDuration(float duration) {
    // Negated so that NaN is refused too.
    if (!(duration > 0.0f)) {
        throw Engine::ContentError("duration", "a cycle lasts longer than 0 s");
    }
}

}  // namespace ZeltoGame::Templates::PeriodicMovement::detail
