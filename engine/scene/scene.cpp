#include "engine/scene/scene.h"

#include "engine/scene/scene_object.h"

namespace Engine {

Scene::~Scene() {
    // Only a scene dropped before its load completed still has roots; they become trees outside every
    // scene rather than keep a dangling link.
    for (const Ref<SceneObject>& root : roots_) {
        root.Get()->scene_ = nullptr;
    }
}

}  // namespace Engine
