#pragma once

#include "integration/component_authoring.h"
#include "integration/components/destroy_out_of_screen_comp.h"

namespace Zelto::ZeltoEcsIntegration::SerializedComponents {

/// Gives its entity a DestroyOutOfScreenComp with `boundSize`.
using DestroyOutOfScreenSerialized = ComponentAuthoring<Components::DestroyOutOfScreenComp>;

}  // namespace Zelto::ZeltoEcsIntegration::SerializedComponents
