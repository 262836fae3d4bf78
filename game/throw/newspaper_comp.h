#pragma once

#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"

namespace ZeltoGame::Components {

/// Marks every newspaper entity (NewspaperSerialized).
struct NewspaperComp {
    /// The trail effect: hidden while the newspaper is held, shown from its release on.
    Engine::Ref<Engine::SceneObject> trail;
};

}  // namespace ZeltoGame::Components
