/*
 * Lets several watches follow transforms and collect those whose world pose changed. Each watch
 * has one bit; a transform's watchedBy_ and listedIn_ say who follows it and who has it listed, so
 * Transform::Invalidate can tell from two bytes whether to call Report. TakeChanged hands out the
 * list and refreshes each pose, which readies it for the next report.
 */
#include "engine/scene/transform_watch.h"

#include "base/assert.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <array>

namespace Engine {
namespace {

/// The watches by bit number; a free slot is null.
std::array<TransformWatch*, TransformWatch::MaxWatches> watches{};

}  // namespace

TransformWatch::TransformWatch() {
    const auto slot = std::find(watches.begin(), watches.end(), nullptr);
    ZELTO_ASSERT(slot != watches.end(), "more transform watches at once than TransformWatch::MaxWatches");
    if (slot != watches.end()) {
        *slot = this;
        bit_ = static_cast<std::uint8_t>(1U << (slot - watches.begin()));
    }
}

TransformWatch::~TransformWatch() {
    // Clears the bits so that a later watch in this slot does not inherit them.
    for (const auto& [transform, count] : counts_) {
        transform->watchedBy_ &= static_cast<std::uint8_t>(~bit_);
        transform->listedIn_ &= static_cast<std::uint8_t>(~bit_);
    }
    const auto slot = std::find(watches.begin(), watches.end(), this);
    if (slot != watches.end()) {
        *slot = nullptr;
    }
}

void TransformWatch::Watch(Transform& transform) {
    ZELTO_ASSERT(!transform.isDestroyed(), "watching a destroyed transform");
    // Two Watch calls need two Unwatch calls; only the first sets the bit and starts from the
    // current pose.
    if (++counts_[&transform] == 1) {
        transform.watchedBy_ |= bit_;
        Seen(transform);
    }
}

void TransformWatch::Unwatch(Transform& transform) noexcept {
    const auto found = counts_.find(&transform);
    if (found == counts_.end() || --found->second > 0) {
        return;
    }
    counts_.erase(found);
    transform.watchedBy_ &= static_cast<std::uint8_t>(~bit_);
    transform.listedIn_ &= static_cast<std::uint8_t>(~bit_);
    TrimChanged();
}

bool TransformWatch::IsWatching(const Transform& transform) const noexcept {
    return (transform.watchedBy_ & bit_) != 0;
}

std::vector<Ref<Transform>> TransformWatch::TakeChanged() {
    std::vector<Ref<Transform>> taken;
    for (Ref<Transform>& entry : changed_) {
        Transform& transform = *entry.Get();
        if ((transform.listedIn_ & bit_) == 0) {
            continue;  // seen, unwatched, or taken from an earlier entry
        }
        if (transform.isDestroyed()) {
            transform.listedIn_ &= static_cast<std::uint8_t>(~bit_);
            continue;
        }
        // A transform marked seen and then changed again can stand in the list twice; clearing its
        // bit now makes the later entry drop out.
        Seen(transform);
        taken.push_back(std::move(entry));
    }
    changed_.clear();
    return taken;
}

void TransformWatch::MarkSeen(Transform& transform) {
    if ((transform.watchedBy_ & bit_) == 0) {
        return;
    }
    Seen(transform);
    TrimChanged();
}

void TransformWatch::Report(Transform& transform) {
    const unsigned unlisted = transform.watchedBy_ & ~transform.listedIn_;
    for (std::size_t slot = 0; slot < watches.size(); ++slot) {
        TransformWatch* watch = watches[slot];
        if ((unlisted & (1U << slot)) == 0 || watch == nullptr) {
            continue;
        }
        watch->changed_.emplace_back(&transform);
        // Set before the size check below, because the sweep drops entries without the bit. With
        // 10 transforms followed, the 37th entry triggers that sweep.
        transform.listedIn_ |= watch->bit_;
        // Entries seen or unwatched in the middle of the list stay until the next take; keep them
        // from piling up while nobody takes.
        if (watch->changed_.size() > 2 * watch->counts_.size() + 16) {
            std::erase_if(watch->changed_, [bit = watch->bit_](const Ref<Transform>& entry) {
                return (entry.Get()->listedIn_ & bit) == 0;
            });
        }
    }
}

void TransformWatch::Forget(Transform& transform) noexcept {
    for (std::size_t slot = 0; slot < watches.size(); ++slot) {
        if ((transform.watchedBy_ & (1U << slot)) != 0 && watches[slot] != nullptr) {
            // An entry left in counts_ would be a dangling pointer that the watch's destructor
            // follows.
            watches[slot]->counts_.erase(&transform);
        }
    }
    transform.watchedBy_ = 0;
}

// UpdateWorld refreshes the ancestors too, so a later change to one of them travels down to this
// transform and is reported.
void TransformWatch::Seen(Transform& transform) const {
    transform.listedIn_ &= static_cast<std::uint8_t>(~bit_);
    // A fresh pose is what makes the next change report again: invalidation stops at stale ones.
    transform.UpdateWorld();
}

void TransformWatch::TrimChanged() noexcept {
    // Pops only from the end and stops at the first entry still listed; unlisted ones before it
    // wait for a later trim, sweep or take.
    while (!changed_.empty() && (changed_.back().Get()->listedIn_ & bit_) == 0) {
        changed_.pop_back();
    }
}

}  // namespace Engine
