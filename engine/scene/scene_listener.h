#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/behaviour_kinds.h"
#include "engine/scene/fwd.h"

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace Engine {

namespace detail {
class Listeners;
}

/// What an engine area (physics, UI, animation, rendering...) hears about the objects of the scenes,
/// beyond the behaviour callbacks: when its components start and stop running and are destroyed, when
/// an object changes layer, when a scene load completes. An area derives from it, overrides what it
/// needs (every reaction does nothing by default) and is added once; engine modules (engine/runtime)
/// are added when installed. Reactions run on the main thread, in the order listeners were added; an
/// exception escaping one is logged and counted like one from a behaviour callback.
///
/// A listener that names the behaviour types it follows (Track) hears the behaviour reactions of
/// those only, and KindOf tells it which of them a behaviour is, without casts: the types are
/// matched once per C++ type met. A behaviour reaction it does not override stops reaching it after
/// the first call.
class SceneListener {
  public:
    SceneListener(const SceneListener&) = delete;
    SceneListener& operator=(const SceneListener&) = delete;
    virtual ~SceneListener() = default;

    /// `object`'s layer changed from `previousLayer` to object.layer().
    virtual void OnLayerChanged(SceneObject& /*object*/, int /*previousLayer*/) {}
    /// A scene finished loading: the scenes it replaces are gone and it is loaded (and active, for a
    /// scene load), but none of its objects has woken yet, so their Awake sees what the area sets up.
    virtual void OnSceneLoadCompleted(Scene& /*scene*/) {}

    /// Starts telling `listener`; it must stay alive until removed.
    static void Add(SceneListener& listener);
    /// Stops telling `listener`; nothing happens when it was not added.
    static void Remove(SceneListener& listener) noexcept;

    /// What KindOf gives for a behaviour of none of the tracked types.
    static constexpr std::size_t Untracked = BehaviourKinds::None;

    /// Which of the tracked types `behaviour` is (a type derived from one counts): its place in the
    /// order Track named them, the first that matches; Untracked for none, or when nothing is tracked.
    [[nodiscard]] std::size_t KindOf(const Behaviour& behaviour) const { return tracked_.KindOf(behaviour); }
    /// Whether the behaviour reactions of `behaviour` reach this listener.
    [[nodiscard]] bool Follows(const Behaviour& behaviour) const {
        return tracked_.empty() || KindOf(behaviour) != Untracked;
    }
    /// Whether the reaction's default ran on this listener (bits below): it has none of its own.
    [[nodiscard]] bool LacksReaction(std::uint8_t reaction) const noexcept {
        return (defaultReactions_ & reaction) != 0;
    }
    static constexpr std::uint8_t DefaultEnabled = 1U << 0U;
    static constexpr std::uint8_t DefaultDisabled = 1U << 1U;
    static constexpr std::uint8_t DefaultDestroyed = 1U << 2U;

  protected:
    SceneListener() = default;

    /// Limits the behaviour reactions to behaviours of the types `T...` (and types derived from them),
    /// in the order KindOf numbers them. Once, before the listener is added.
    template <std::derived_from<Behaviour>... T>
    void Track() {
        tracked_ = BehaviourKinds::Of<T...>();
    }

  private:
    friend class detail::Listeners;

    // The behaviour reactions. Their defaults are private, so that no override can call them on: one
    // that runs shows the listener has no such reaction, and it is not called again.
    /// `behaviour` starts running: it is enabled and its object is active in the hierarchy (added to
    /// an active object, enabled, its object activated or woken with a loaded scene). Runs just before
    /// its OnEnable.
    virtual void OnBehaviourEnabled(Behaviour& /*behaviour*/) { defaultReactions_ |= DefaultEnabled; }
    /// `behaviour` stops running: disabled, its object deactivated (itself or an ancestor), moved out
    /// of the active hierarchy, or on its way to destruction. Runs just before its OnDisable. Every
    /// OnBehaviourEnabled is followed by exactly one OnBehaviourDisabled.
    virtual void OnBehaviourDisabled(Behaviour& /*behaviour*/) { defaultReactions_ |= DefaultDisabled; }
    /// `behaviour` is being destroyed (after its OnDestroy, if it woke): alone, with its object's tree,
    /// with its scene, at teardown, or as part of a dormant tree (a template, a copy never placed). Every
    /// behaviour ends here exactly once; it and its object are still readable, and read as missing
    /// right after.
    virtual void OnBehaviourDestroyed(Behaviour& /*behaviour*/) { defaultReactions_ |= DefaultDestroyed; }

    BehaviourKinds tracked_;
    std::uint8_t defaultReactions_ = 0;
};

}  // namespace Engine
