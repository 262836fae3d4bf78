#pragma once

#include "engine/core/ref.h"
#include "engine/scene/fwd.h"

#include <cstdint>
#include <vector>

namespace Engine::detail {

/// Destruction of objects and behaviours. Requests wait for the end-of-frame pass; the pass handles
/// every request, including those made during it, until none is pending.
///
/// Destroying an object takes its subtree: first every running behaviour of the subtree gets
/// OnDisable (the subtree counts as inactive from then on), then every behaviour that woke gets
/// OnDestroy, depth first in child order and attach order; then every object, transform and behaviour
/// of the subtree is marked destroyed, the root leaves its parent or scene, and the engine drops its
/// links (children, behaviours, back links). Until then everything stays usable. A behaviour that
/// never woke has the references of its registered fields reset then (see engine/core/ref.h).
class Destruction {
  public:
    static void Request(SceneObject& object);
    static void Request(Behaviour& behaviour);
    /// Requests the object's destruction once `seconds` of frame time have passed, counted from the
    /// next frame on; 0 or less is a plain request.
    static void RequestDelayed(SceneObject& object, float seconds);

    /// The end-of-frame pass: counts the delayed requests down, then handles every pending request.
    static void RunEndOfFrame();
    /// Handles every pending request now (nothing when the pass is already running).
    static void ProcessQueue();
    /// Destroys the object and its subtree at once, past the queue.
    static void DestroyNow(SceneObject& object);
    /// Marks the object and its subtree destroyed at once and drops the engine's links, without any
    /// callback.
    static void DestroyQuietly(SceneObject& object);
    /// Destroys every object of every scene now, with their callbacks, in rounds that take what the
    /// callbacks of the round before made too; what callbacks still make after the last round goes
    /// without callbacks, its registered references let go of. Then the scenes themselves; every
    /// pending request is dropped.
    static void DestroyEverything();
    /// Whether the end-of-frame pass (or another queue run) is under way.
    [[nodiscard]] static bool InPass() noexcept;

  private:
    static void DestroyObject(SceneObject& root);
    static void DestroyBehaviour(Behaviour& behaviour);
    /// Whose registered references a finalised behaviour lets go of: only those of one that never
    /// woke (it got no OnDestroy), or every one's (a quiet teardown).
    enum class Release : std::uint8_t { NeverWoken, Always };

    static void Finalize(SceneObject& root, Release release = Release::NeverWoken);
    static void FinalizeBehaviour(Behaviour& behaviour, Release release = Release::NeverWoken);
    static void CollectSubtree(SceneObject& object, std::vector<Ref<SceneObject>>& objects);
};

}  // namespace Engine::detail
