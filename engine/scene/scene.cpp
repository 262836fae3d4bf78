#include "engine/scene/scene.h"

#include "engine/scene/scene_object.h"

#include <utility>

namespace Engine {

Scene::Scene(std::string name, std::string path) : Object(std::move(name)), path_(std::move(path)) {}

Scene::~Scene() {
    // Only a scene dropped before its load completed still has roots; they become trees outside every
    // scene rather than keep a dangling link.
    for (const Ref<SceneObject>& root : roots_) {
        root.Get()->scene_ = nullptr;
    }
}

std::vector<Ref<SceneObject>> Scene::GetRootObjects() const {
    return roots_;
}

}  // namespace Engine
