#pragma once

#include "game/levels/finish_comp.h"
#include "integration/component_authoring.h"

namespace ZeltoGame::SerializedComponents {

/// Makes its object the finish line: adds a FinishComp. The object also needs a TriggerSerialized
/// and a trigger collider, so that the character's entering it is reported.
using FinishSerialized = Zelto::ZeltoEcsIntegration::ComponentAuthoring<Components::FinishComp>;

}  // namespace ZeltoGame::SerializedComponents
