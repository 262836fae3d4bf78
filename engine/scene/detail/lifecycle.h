#pragma once

#include "engine/scene/fwd.h"

#include <cstdint>
#include <string_view>

namespace Engine::detail {

/// The behaviour callbacks the engine calls.
enum class Callback : std::uint8_t {
    Awake,
    OnEnable,
    Start,
    FixedUpdate,
    Update,
    LateUpdate,
    OnDisable,
    OnDestroy
};

[[nodiscard]] std::string_view CallbackName(Callback callback) noexcept;

/// Behaviour life cycles: waking, enabling and disabling as activity changes, the pending Starts and
/// the per-frame steps, with every callback guarded; and the count of what escaped them.
class Lifecycle {
  public:
    /// Brings one behaviour in line with its state: Awake when its object is active in the hierarchy
    /// for the first time, OnEnable when it should run and does not, OnDisable the other way round.
    static void Sync(Behaviour& behaviour);
    /// Sync for every behaviour of `object`'s subtree, depth first in child order, attach order.
    static void SyncTree(SceneObject& object);
    /// Marks a running behaviour stopped without its OnDisable (a quiet destruction); the listeners
    /// still hear of it.
    static void StopQuietly(Behaviour& behaviour);

    /// Calls the callback; an exception escaping it is reported and swallowed. False when it threw.
    static bool Invoke(Behaviour& behaviour, Callback callback);
    /// Logs an error naming the behaviour's type, its object's path and `where`, and counts it.
    static void ReportException(const Behaviour& behaviour, std::string_view where, std::string_view what);
    /// Logs "<where> threw: <what>" at error level and counts it.
    static void ReportError(std::string_view where, std::string_view what);
    [[nodiscard]] static int ErrorCount() noexcept;

    /// Start for every behaviour waiting for it that still runs, including those that start running
    /// during this pass.
    static void RunPendingStarts();
    /// FixedUpdate, Update or LateUpdate for every started, running behaviour, in scene order.
    static void RunStep(Callback step);

    /// No pending Start, no error counted.
    static void ResetForTests() noexcept;
};

}  // namespace Engine::detail
