#pragma once

#include "engine/scene/fwd.h"

namespace Engine::detail {

/// Tells every SceneListener, each reaction guarded (see SceneListener).
class Listeners {
  public:
    static void BehaviourEnabled(Behaviour& behaviour);
    static void BehaviourDisabled(Behaviour& behaviour);
    static void BehaviourDestroyed(Behaviour& behaviour);
    static void LayerChanged(SceneObject& object, int previousLayer);
    static void SceneLoadCompleted(Scene& scene);
};

}  // namespace Engine::detail
