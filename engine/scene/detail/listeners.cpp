#include "engine/scene/detail/listeners.h"

#include "engine/scene/callbacks.h"
#include "engine/scene/scene_listener.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace Engine::detail {
namespace {

std::vector<SceneListener*>& Added() {
    static std::vector<SceneListener*>& listeners = *new std::vector<SceneListener*>();
    return listeners;
}

/// Calls `reaction` on every listener; a listener added or removed meanwhile counts from the next call.
template <class Reaction>
void TellAll(std::string_view what, const Reaction& reaction) {
    const std::vector<SceneListener*> listeners = Added();
    for (SceneListener* listener : listeners) {
        InvokeGuarded(what, [&] { reaction(*listener); });
    }
}

}  // namespace

void Listeners::BehaviourEnabled(Behaviour& behaviour) {
    TellAll("SceneListener::OnBehaviourEnabled",
            [&behaviour](SceneListener& listener) { listener.OnBehaviourEnabled(behaviour); });
}

void Listeners::BehaviourDisabled(Behaviour& behaviour) {
    TellAll("SceneListener::OnBehaviourDisabled",
            [&behaviour](SceneListener& listener) { listener.OnBehaviourDisabled(behaviour); });
}

void Listeners::BehaviourDestroyed(Behaviour& behaviour) {
    TellAll("SceneListener::OnBehaviourDestroyed",
            [&behaviour](SceneListener& listener) { listener.OnBehaviourDestroyed(behaviour); });
}

void Listeners::LayerChanged(SceneObject& object, int previousLayer) {
    TellAll("SceneListener::OnLayerChanged", [&object, previousLayer](SceneListener& listener) {
        listener.OnLayerChanged(object, previousLayer);
    });
}

void Listeners::SceneLoadCompleted(Scene& scene) {
    TellAll("SceneListener::OnSceneLoadCompleted",
            [&scene](SceneListener& listener) { listener.OnSceneLoadCompleted(scene); });
}

}  // namespace Engine::detail

namespace Engine {

void SceneListener::Add(SceneListener& listener) {
    std::vector<SceneListener*>& listeners = detail::Added();
    if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end()) {
        listeners.push_back(&listener);
    }
}

void SceneListener::Remove(SceneListener& listener) noexcept {
    std::erase(detail::Added(), &listener);
}

}  // namespace Engine
