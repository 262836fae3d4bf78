#pragma once

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"
#include "lib/core/layer_attribute.h"

#include <vector>

namespace ZeltoGame::Mono {

/// A character's ragdoll: its bodies wait kinematic, on the ragdoll layer, while the animator drives
/// the rig, and take over when the ragdoll is activated. AutoSetup prepares it from the object's
/// subtree; ActivateRagdoll needs `bodies`, `animator` and `ragdollRoot` set (by AutoSetup or in the
/// scene file).
class RagdollMono final : public Engine::Behaviour {
  public:
    /// The rig's root, detached from its parent on activation.
    Engine::Ref<Engine::Transform> ragdollRoot;
    /// The animator that drives the rig until activation.
    Engine::Ref<Engine::Animator> animator;
    std::vector<Engine::Ref<Engine::Rigidbody>> bodies;
    /// The physics layer of the bodies' objects; none chosen: "Ragdoll", or "Default" without such a
    /// layer. Files name it or give its number.
    ZeltoLib::Mono::LayerAttribute ragdollLayer;
    ZELTO_REFLECT(RagdollMono, (), (ragdollRoot, animator, bodies, ragdollLayer))

    /// Chooses the layer when it is -1; takes every rigid body of the object and its active descendants
    /// into `bodies`, makes each kinematic and moves its object to the layer; switches projection on
    /// for every character joint there; fills an empty `animator` with the first one found there and
    /// an empty `ragdollRoot` with its own transform. When no layer is named "Ragdoll" or "Default",
    /// the objects keep their layers.
    void AutoSetup();
    /// Detaches `ragdollRoot` from its parent (keeping its world pose), disables `animator`, makes
    /// every body dynamic and applies `force` at the world point `pos` to each with `forceMode`.
    void ActivateRagdoll(Engine::Vector3 pos, Engine::Vector3 force, Engine::ForceMode forceMode);
    /// The same, applying `force` at each body's centre of mass.
    void ActivateRagdoll(Engine::Vector3 force, Engine::ForceMode forceMode);

  private:
    /// Everything of activation but the push.
    void ReleaseBodies();
};

}  // namespace ZeltoGame::Mono
