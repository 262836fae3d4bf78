#pragma once

#include "ecs/world/entity.h"
#include "engine/assets/template.h"
#include "engine/core/ref.h"
#include "engine/scene/transform.h"

#include <cstdint>

namespace ZeltoGame::Components {

/// The character: what a throw needs, its ragdoll, and the delivery progress with its vehicle order.
/// Added by PlayerSerialized.
struct PlayerComp {
    /// The aim preview (a TrajectoryMono on its root).
    Engine::Ref<Engine::Template> pointTrajectoryTemplate;
    /// A newspaper entity.
    Engine::Ref<Engine::Template> newspaperEntityTemplate;
    /// The hand: parent of the newspaper held.
    Engine::Ref<Engine::Transform> newspaperTransform;
    /// Where every throw's arc starts.
    Engine::Ref<Engine::Transform> newspaperStartTransform;
    /// The newspaper in the hand; Entity::Null when none.
    Zelto::Ecs::Entity newspaperEntity;
    /// The root of the ragdoll bodies.
    Engine::Ref<Engine::Transform> ragdollParent;
    /// Changed by hits and misses.
    float progress;
    /// The vehicle order of this character.
    std::int32_t currentOrder;

    /// Turns the ragdoll loose: every rigid body on `ragdollParent` and its active descendants (in the
    /// order found, the root's first) stops being kinematic and, from rest (not with the ride's motion
    /// that a carried kinematic body has), takes the impulse right * r * 10 - forward + up * 10, with
    /// `ragdollParent`'s right and forward, world up, and r drawn in [-1, 1] from the shared random
    /// generator for each body.
    void SetRagdollActive() const;
};

}  // namespace ZeltoGame::Components
