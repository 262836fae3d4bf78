#pragma once

#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lib/structures/view_pool.h"

namespace ZeltoLib::DataStructures {

/// MonoPool for the copies themselves: it hands out scene objects.
class SceneObjectPool final : public detail::ViewPool<Engine::SceneObject> {
  public:
    SceneObjectPool(Engine::Ref<Engine::SceneObject> templateObject, Engine::Ref<Engine::Transform> container)
        : detail::ViewPool<Engine::SceneObject>(std::move(templateObject), std::move(container)) {}
};

}  // namespace ZeltoLib::DataStructures
