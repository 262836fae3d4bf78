#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "game/shared/level_state.h"

namespace ZeltoGame::Systems::detail {

/// The character rode into something deadly (a closed barrier, an obstacle it cannot knock away): its
/// animator goes off, its ragdoll goes loose, the level is marked failed and a failure is requested
/// after `failureDelay` seconds. Deliberately unguarded: every crash contact, also after the first,
/// pushes the ragdoll again and requests the failure again, as the game has always played.
void CrashOnEveryContact(Zelto::Ecs::World& world, SharedData::LevelState& levelState,
                         Zelto::Ecs::Entity player, float failureDelay);

}  // namespace ZeltoGame::Systems::detail
