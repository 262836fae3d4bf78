#pragma once

#include "integration/component_authoring.h"
#include "integration/components/ragdoll_comp.h"

namespace Zelto::ZeltoEcsIntegration::SerializedComponents {

/// Gives its entity a RagdollComp with `ragdollMono`.
using RagdollSerialized = ComponentAuthoring<Components::RagdollComp>;

}  // namespace Zelto::ZeltoEcsIntegration::SerializedComponents

/// The fill of an empty `ragdollMono`, run when a file describing this behaviour is loaded.
template <>
void Zelto::ZeltoEcsIntegration::SerializedComponents::RagdollSerialized::FillFromObject(
    ComponentAuthoring& authoring);
