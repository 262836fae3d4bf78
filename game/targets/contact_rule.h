#pragma once

#include "ecs/world/entity.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace ZeltoGame::Systems {

/// Who a contact report is about, for every system that reacts to triggers and collisions (targets,
/// barriers, buttons, obstacles, the finish). An entry of a contact list belongs to the entity of the
/// nearest binding behaviour on the collider's own object or its ancestors, provided the collider is
/// still there and that entity is alive; entries that fail are skipped by the callers.
///
/// A newspaper counts only once it has left the hand: one that carries `FreeThrowComp` (in flight) or
/// `DestroyOutOfScreenComp` (handed to physics). A newspaper held while the character rides past a
/// target or an obstacle neither scores nor saves the player from a crash.
class ContactRule {
  public:
    ContactRule() = delete;

    /// The entity in contact through `collider`, or `Entity::Null` when the collider is missing (also
    /// destroyed), no binding behaviour sits on it or above it, or the bound entity is no longer alive.
    [[nodiscard]] static Zelto::Ecs::Entity EntityOf(const Engine::Ref<Engine::Collider>& collider);

    /// A thrown newspaper: a live entity with `NewspaperComp` and `FreeThrowComp` or
    /// `DestroyOutOfScreenComp`.
    [[nodiscard]] static bool IsNewspaper(Zelto::Ecs::Entity entity);
    /// A live entity with `PlayerComp`.
    [[nodiscard]] static bool IsPlayer(Zelto::Ecs::Entity entity);

    /// The thrown newspaper in contact through `collider`, or `Entity::Null`.
    [[nodiscard]] static Zelto::Ecs::Entity NewspaperOf(const Engine::Ref<Engine::Collider>& collider);
    /// The player in contact through `collider`, or `Entity::Null`.
    [[nodiscard]] static Zelto::Ecs::Entity PlayerOf(const Engine::Ref<Engine::Collider>& collider);
};

}  // namespace ZeltoGame::Systems
