#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/quaternion.h"
#include "engine/physics/configurable_joint.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

#include <string_view>
#include <vector>

namespace ZeltoGame::Mono {

/// A physical ragdoll that follows an animated copy of itself: every configurable joint under
/// `ragdollRoot` is driven each frame toward the local rotation of the bone of the same name under
/// `referenceRoot`. No level carries one.
class ActiveRagdollMono final : public Engine::Behaviour {
  public:
    /// The root of the animated reference skeleton.
    Engine::Ref<Engine::Transform> referenceRoot;
    /// The root of the physical ragdoll.
    Engine::Ref<Engine::Transform> ragdollRoot;
    float spring = 100.0f;
    float maximumForce = 0.5f;
    float positionDamper = 0.5f;
    /// Given to every rigid body on this object and below it at creation.
    float rigidbodyDrag = 0.5f;
    ZELTO_REFLECT(ActiveRagdollMono, (),
                  (referenceRoot, ragdollRoot, spring, maximumForce, positionDamper, rigidbodyDrag))

    /// The child of `t` named `name`: a direct child first, otherwise the first found below each child
    /// in index order; missing when none matches.
    [[nodiscard]] static Engine::Ref<Engine::Transform> GetChild(const Engine::Ref<Engine::Transform>& t,
                                                                 std::string_view name);

    /// The one-off preparation of a ragdoll, as an editor's set-up would run it: the reference's hips
    /// get a kinematic rigid body, the ragdoll's hips a fixed joint to it, and every joint on this
    /// object and below it loses preprocessing and gets projection.
    void Setup() const;

    [[nodiscard]] const std::vector<Engine::Ref<Engine::ConfigurableJoint>>& joints() const noexcept {
        return joints_;
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    /// One per joint: the bone it follows (missing when the reference has none of that name).
    std::vector<Engine::Ref<Engine::Transform>> reference_;
    std::vector<Engine::Ref<Engine::ConfigurableJoint>> joints_;
    /// One per joint: its local rotation at creation.
    std::vector<Engine::Quaternion> initRotations_;
};

}  // namespace ZeltoGame::Mono
