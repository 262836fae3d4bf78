/*
 * Keeps the registered listeners in one list and passes scene events on to them. Add and Remove
 * swap in a changed copy through Replace, which also drops the per-type lists. Layer changes and
 * completed scene loads go to every listener through TellAll; behaviour events go through
 * TellFollowers, whose list FollowersOf builds at the first event of a C++ type and reuses until
 * the listeners change. Both hold a shared pointer to the list they walk, so a swap during a
 * reaction leaves that walk intact.
 */
#include "engine/scene/detail/listeners.h"

#include "engine/scene/callbacks.h"
#include "engine/scene/scene_listener.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine::detail {
namespace {

using ListenerList = std::vector<SceneListener*>;

struct State {
    /// In the order added; replaced, never changed in place, so a reaction under way keeps its own.
    std::shared_ptr<const ListenerList> added = std::make_shared<const ListenerList>();
    /// The listeners that follow behaviours of a C++ type, in the order added; dropped whenever the
    /// listeners change.
    std::unordered_map<const std::type_info*, std::shared_ptr<const ListenerList>> byType;
};

// Still there at exit, so a listener with static storage can call Remove from its destructor.
State& Listening() {
    static State& state = *new State();
    return state;
}

/// Calls `reaction` on every listener; a listener added or removed meanwhile counts from the next call.
template <class Reaction>
void TellAll(std::string_view what, const Reaction& reaction) {
    const std::shared_ptr<const ListenerList> listeners = Listening().added;
    for (SceneListener* listener : *listeners) {
        InvokeGuarded(what, [&] { reaction(*listener); });
    }
}

// What Follows answers for the first behaviour of a type stands for the whole type until the
// listeners change, so it must depend on the type alone.
std::shared_ptr<const ListenerList> FollowersOf(const Behaviour& behaviour) {
    State& state = Listening();
    // A reference into byType, which Replace clears: Follows must not add or remove listeners
    // while the list is built.
    std::shared_ptr<const ListenerList>& followers = state.byType[&typeid(behaviour)];
    if (!followers) {
        auto found = std::make_shared<ListenerList>();
        for (SceneListener* listener : *state.added) {
            if (listener->Follows(behaviour)) {
                found->push_back(listener);
            }
        }
        followers = std::move(found);
    }
    return followers;
}

/// Calls `reaction` on every listener that follows `behaviour` and has the reaction, as TellAll.
template <class Reaction>
void TellFollowers(const Behaviour& behaviour, std::uint8_t which, std::string_view what,
                   const Reaction& reaction) {
    const std::shared_ptr<const ListenerList> listeners = FollowersOf(behaviour);
    for (SceneListener* listener : *listeners) {
        if (!listener->LacksReaction(which)) {
            InvokeGuarded(what, [&] { reaction(*listener); });
        }
    }
}

// If A's reaction adds C while [A, B] is walked, the new list is [A, B, C]; the walk still ends
// after B, and C counts from the next event.
void Replace(ListenerList listeners) {
    State& state = Listening();
    state.added = std::make_shared<const ListenerList>(std::move(listeners));
    state.byType.clear();
}

}  // namespace

void Listeners::BehaviourEnabled(Behaviour& behaviour) {
    TellFollowers(behaviour, SceneListener::DefaultEnabled, "SceneListener::OnBehaviourEnabled",
                  [&behaviour](SceneListener& listener) { listener.OnBehaviourEnabled(behaviour); });
}

void Listeners::BehaviourDisabled(Behaviour& behaviour) {
    TellFollowers(behaviour, SceneListener::DefaultDisabled, "SceneListener::OnBehaviourDisabled",
                  [&behaviour](SceneListener& listener) { listener.OnBehaviourDisabled(behaviour); });
}

void Listeners::BehaviourDestroyed(Behaviour& behaviour) {
    TellFollowers(behaviour, SceneListener::DefaultDestroyed, "SceneListener::OnBehaviourDestroyed",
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
    detail::ListenerList listeners = *detail::Listening().added;
    // A second Add of the same listener changes nothing: it keeps its place, and the per-type
    // lists stay.
    if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end()) {
        listeners.push_back(&listener);
        detail::Replace(std::move(listeners));
    }
}

// A walk under way can still reach the removed listener through the old list, so it must stay
// alive until that walk ends.
void SceneListener::Remove(SceneListener& listener) noexcept {
    detail::ListenerList listeners = *detail::Listening().added;
    if (std::erase(listeners, &listener) > 0) {
        detail::Replace(std::move(listeners));
    }
}

}  // namespace Engine
