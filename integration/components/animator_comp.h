#pragma once

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "integration/behaviours/ik_listener_mono.h"

namespace Zelto::ZeltoEcsIntegration::Components {

/// The animator of an entity's object (AnimatorSerialized), for systems that play and query states.
struct AnimatorComp {
    Engine::Ref<Engine::Animator> animator;
    /// The relay of the animator's inverse-kinematics pass; null unless asked for.
    Engine::Ref<IKListenerMono> ikListener;
};

}  // namespace Zelto::ZeltoEcsIntegration::Components
