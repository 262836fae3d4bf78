#pragma once

#include "game/targets/target_citizen_comp.h"
#include "integration/component_authoring.h"

namespace ZeltoGame::SerializedComponents {

/// Makes its object a walking citizen: adds a TargetCitizenComp, not hit, with this speed.
using TargetCitizenSerialized = Zelto::ZeltoEcsIntegration::ComponentAuthoring<Components::TargetCitizenComp>;

}  // namespace ZeltoGame::SerializedComponents
