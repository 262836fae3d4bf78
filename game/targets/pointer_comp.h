#pragma once

#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"

namespace ZeltoGame::Components {

/// The marker of a target (PointerSerialized): shown over the nearest target ahead that is not done
/// (PointerSystem).
struct PointerComp {
    /// The marker's object, for instance an arrow.
    Engine::Ref<Engine::SceneObject> pointer;
    /// Done: hit by a newspaper or passed by the player.
    bool isHit;
};

}  // namespace ZeltoGame::Components
