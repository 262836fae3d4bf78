#pragma once

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lib/structures/view_pool.h"

#include <concepts>

namespace ZeltoLib::DataStructures {

/// A pool of copies of a template object, handing out each copy's behaviour T: GetView takes the last
/// parked view or makes a copy under the container, ReleaseView parks one again. One view is made and
/// parked at construction. Every behaviour type on the template must be registered (copies are made
/// with Instantiate).
template <std::derived_from<Engine::Behaviour> T>
class MonoPool final : public detail::ViewPool<T> {
  public:
    MonoPool(Engine::Ref<Engine::SceneObject> templateObject, Engine::Ref<Engine::Transform> container)
        : detail::ViewPool<T>(std::move(templateObject), std::move(container)) {}
};

}  // namespace ZeltoLib::DataStructures
