#pragma once

#include "game/targets/movable_platform_comp.h"
#include "integration/component_authoring.h"

namespace ZeltoGame::SerializedComponents {

/// Makes its object a barrier, closed: adds a MovablePlatformComp.
using MovablePlatformSerialized =
    Zelto::ZeltoEcsIntegration::ComponentAuthoring<Components::MovablePlatformComp>;

}  // namespace ZeltoGame::SerializedComponents
