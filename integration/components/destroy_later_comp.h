#pragma once

#include "engine/core/reflect.h"

namespace Zelto::ZeltoEcsIntegration::Components {

/// Destroys its entity once its time is up (DestroySystem): the remaining time is tested before the
/// frame time is taken off, so the entity goes in the first frame step that finds it at 0 or less.
struct DestroyLaterComp {
    /// Seconds left.
    float lifeTime;
    ZELTO_REFLECT(DestroyLaterComp, (), (lifeTime))
};

}  // namespace Zelto::ZeltoEcsIntegration::Components
