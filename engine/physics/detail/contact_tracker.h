#pragma once

#include "engine/core/ref.h"
#include "engine/physics/collision.h"

#include <cstdint>
#include <vector>

class btCollisionObject;
class btDispatcher;

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Engine::detail {

/// Keeps the pairs of colliders in contact from one step to the next and reports what began and what
/// ended. A pair is in contact when a point of its manifold is within ContactOffset. Reports go out in
/// pair order (by the instance ids of the two colliders), each to the lower id's side first.
class ContactTracker {
  public:
    /// Surfaces closer than this count as touching.
    static constexpr float ContactOffset = 0.01f;

    /// Reads the step's contacts from `dispatcher`, then dispatches the reports. The world may change
    /// during the dispatch (listeners disable or add colliders): every report is built first.
    void Update(btDispatcher& dispatcher);
    /// Keeps `collider` (which leaves the world) allocated until the next Update has reported the end
    /// of its contacts.
    void Keep(Collider& collider);

  private:
    /// Plain pointers: each collider of a pair is in the world, or kept (Keep) until the pair's end
    /// is reported. They are found when the pair begins and handed on from step to step.
    struct Pair {
        /// The two instance ids, the lower (`a`'s) in the high half: the pair order.
        std::uint64_t key = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        /// The manifold it was read from; valid only while the step's contacts are read.
        const void* manifold = nullptr;
        bool trigger = false;
        bool aIsBody0 = true;
    };
    struct Report {
        Ref<Collider> receiver;
        Ref<Collider> other;
        bool trigger = false;
        bool enter = false;
        Collision collision;
    };

    /// A collider of a touching pair as the scan sees it: its instance id (-1: not ours) and
    /// ContactFlags.
    struct Side {
        int id;
        int flags;
    };

    /// The step's touching pairs into current_, in Bullet's manifold order.
    void Gather(btDispatcher& dispatcher);
    /// Whether current_ holds the pairs of the last step that changed anything, in the same order.
    [[nodiscard]] bool SameAsLastStep();
    /// current_ in pair order, each pair once.
    void SortCurrent();
    [[nodiscard]] static Side SideOf(const btCollisionObject& object, int childIndex);
    /// Finds the two colliders of a pair that began (from its manifold).
    static void Resolve(Pair& pair);
    void AddReports(const Pair& pair, bool enter);
    static void Deliver(const Report& report);
    /// A body's velocity before the step; zero for a static side.
    [[nodiscard]] static Vector3 ImpactVelocity(const Ref<Rigidbody>& body);

    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<Report> reports_;
    std::vector<Ref<Collider>> kept_;
    /// The pairs (key and trigger bit) as the scan found them, this step and the last.
    std::vector<std::uint64_t> scanned_;
    std::vector<std::uint64_t> lastScanned_;
};

}  // namespace Engine::detail
