#pragma once

#include "integration/component_authoring.h"
#include "integration/components/destroy_later_comp.h"

namespace Zelto::ZeltoEcsIntegration::SerializedComponents {

/// Gives its entity a DestroyLaterComp with `lifeTime`.
using DestroyLaterSerialized = ComponentAuthoring<Components::DestroyLaterComp>;

}  // namespace Zelto::ZeltoEcsIntegration::SerializedComponents
