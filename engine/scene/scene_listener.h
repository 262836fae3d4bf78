#pragma once

#include "engine/scene/fwd.h"

namespace Engine {

/// What an engine area (physics, UI, animation, rendering...) hears about the objects of the scenes,
/// beyond the behaviour callbacks: when its components start and stop running and are destroyed, when
/// an object changes layer, when a scene load completes. An area derives from it, overrides what it
/// needs (every reaction does nothing by default) and is added once; engine modules (engine/runtime)
/// are added when installed. Reactions run on the main thread, in the order listeners were added; an
/// exception escaping one is logged and counted like one from a behaviour callback.
class SceneListener {
  public:
    SceneListener(const SceneListener&) = delete;
    SceneListener& operator=(const SceneListener&) = delete;
    virtual ~SceneListener() = default;

    /// `behaviour` starts running: it is enabled and its object is active in the hierarchy (added to
    /// an active object, enabled, its object activated or woken with a loaded scene). Runs just before
    /// its OnEnable.
    virtual void OnBehaviourEnabled(Behaviour& /*behaviour*/) {}
    /// `behaviour` stops running: disabled, its object deactivated (itself or an ancestor), moved out
    /// of the active hierarchy, or on its way to destruction. Runs just before its OnDisable. Every
    /// OnBehaviourEnabled is followed by exactly one OnBehaviourDisabled.
    virtual void OnBehaviourDisabled(Behaviour& /*behaviour*/) {}
    /// `behaviour` is being destroyed (after its OnDestroy, if it woke): alone, with its object's tree,
    /// with its scene, at teardown, or as part of a dormant tree (a template, a copy never placed). Every
    /// behaviour ends here exactly once; it and its object are still readable, and read as missing
    /// right after.
    virtual void OnBehaviourDestroyed(Behaviour& /*behaviour*/) {}
    /// `object`'s layer changed from `previousLayer` to object.layer().
    virtual void OnLayerChanged(SceneObject& /*object*/, int /*previousLayer*/) {}
    /// A scene finished loading: the scenes it replaces are gone and it is loaded (and active, for a
    /// scene load), but none of its objects has woken yet, so their Awake sees what the area sets up.
    virtual void OnSceneLoadCompleted(Scene& /*scene*/) {}

    /// Starts telling `listener`; it must stay alive until removed.
    static void Add(SceneListener& listener);
    /// Stops telling `listener`; nothing happens when it was not added.
    static void Remove(SceneListener& listener) noexcept;

  protected:
    SceneListener() = default;
};

}  // namespace Engine
