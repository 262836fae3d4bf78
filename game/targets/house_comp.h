#pragma once

#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"

namespace ZeltoGame::Components {

/// A house beside the road (HouseSerialized); a newspaper thrown into it lights its window.
struct HouseComp {
    /// The lit window: hidden until the house is hit.
    Engine::Ref<Engine::SceneObject> windowLight;
};

}  // namespace ZeltoGame::Components
