#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "tween/tween_factory.h"

namespace Zelto::Tween {

/// Where tween sequences begin.
class TweenExtensions {
  public:
    TweenExtensions() = delete;

    /// A builder for `entity`'s time line (TweenFactory::CreateFactory): valid until its Start. The
    /// entity must be alive and have a TransformComp. With `isLocal` the steps work on the local
    /// position and rotation, otherwise on the world ones.
    [[nodiscard]] static TweenFactory& Tween(Ecs::Entity entity, bool isLocal);
    /// Binds `sceneObject` to a new entity of `world` first (a new entity and binding behaviour on
    /// every call, also for an object that is bound already), then returns the builder for it.
    [[nodiscard]] static TweenFactory& Tween(const Engine::Ref<Engine::SceneObject>& sceneObject,
                                             Ecs::World& world, bool isLocal);
};

}  // namespace Zelto::Tween
