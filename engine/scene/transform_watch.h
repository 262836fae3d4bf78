#pragma once

#include "engine/core/ref.h"
#include "engine/scene/fwd.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

/// Tells an engine area (physics, rendering, audio...) which of the transforms it follows had their
/// world pose changed since it last looked: by their own pose, an ancestor's, or a new parent. The
/// area asks once a frame or a step instead of reading every transform, so an unmoved transform costs
/// it nothing. Transforms no watch follows pay one byte test per change.
///
/// Up to MaxWatches watches exist at once; each is used on the main thread.
class TransformWatch {
  public:
    static constexpr int MaxWatches = 8;

    TransformWatch();
    /// Stops following every transform.
    ~TransformWatch();
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;

    /// Starts following `transform`, or follows it once more: each Watch is ended by one Unwatch, so
    /// that several parts of an area can follow one transform. Its present pose counts as seen when
    /// the watch starts; a change still unreported stays so when it only adds one.
    void Watch(Transform& transform);
    /// Ends one Watch; after the last the transform is no longer followed (and an unreported change
    /// of it is dropped). Nothing happens for a transform not followed.
    void Unwatch(Transform& transform) noexcept;
    [[nodiscard]] bool IsWatching(const Transform& transform) const noexcept;

    /// The followed transforms whose world pose changed since they were last taken, seen or watched,
    /// each once, in an order fixed by the order of the changes. Destroyed ones are left out. Their
    /// world poses are brought up to date here, so that the next change is reported again.
    [[nodiscard]] std::vector<Ref<Transform>> TakeChanged();
    /// Counts `transform`'s present world pose as seen, for an area that moved it itself (physics
    /// writing a body's pose back): that change is not reported, while the changes it makes to the
    /// followed transforms below it still are.
    void MarkSeen(Transform& transform);

  private:
    friend class Transform;

    /// Called by a transform whose pose just went stale while some watch follows it: it joins the
    /// change list of every such watch that has not listed it yet.
    static void Report(Transform& transform);
    /// Called by a followed transform as it is freed.
    static void Forget(Transform& transform) noexcept;

    /// Clears this watch's listed mark and brings the pose up to date.
    void Seen(Transform& transform) const;
    /// Drops entries at the end of the list that are no longer listed (taken, seen or unwatched).
    void TrimChanged() noexcept;

    /// This watch's bit in the masks every transform keeps.
    std::uint8_t bit_ = 0;
    /// How many Watch calls each followed transform has had.
    std::unordered_map<Transform*, int> counts_;
    /// Every transform listed since the last take, with entries that have since been seen or
    /// unwatched (their mark is cleared); a `Ref` keeps an entry's memory valid.
    std::vector<Ref<Transform>> changed_;
};

}  // namespace Engine
