/*
 * Turns the manifolds of a physics step into enter and exit callbacks by comparing the touching
 * pairs with those kept from before. Update gathers the pairs and stops early if the scan matches
 * the last one; otherwise it sorts them and merges the old and new lists by key. Colliders are
 * looked up when a pair begins and carried along while it lasts. Reports are built in full before
 * the first is delivered, because callbacks may change the world the manifolds belong to.
 */
#include "engine/physics/detail/contact_tracker.h"

#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/detail/bindings.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/callbacks.h"
#include "engine/scene/scene_object.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

namespace Engine::detail {
namespace {

Ref<Rigidbody> BodyOf(const Ref<Collider>& collider) {
    return collider ? collider->attachedRigidbody() : Ref<Rigidbody>();
}

/// Calls `report` on every contact listener on `object`, each guarded like a behaviour callback.
template <class Call>
void TellObject(SceneObject& object, const char* callback, const Call& report) {
    for (const Ref<Behaviour>& behaviour : object.GetBehaviours<Behaviour>()) {
        // ContactListener is not a base of Behaviour, so only a dynamic_cast can reach it sideways
        // through the object's real class.
        auto* listener = dynamic_cast<ContactListener*>(behaviour.Get());
        // The reference is tested in every round, as an earlier callback in this loop may have
        // destroyed the behaviour.
        if (listener == nullptr || !behaviour) {
            continue;
        }
        InvokeCallback(*behaviour, callback, [&] { report(*listener); });
    }
}

}  // namespace

Vector3 ContactTracker::ImpactVelocity(const Ref<Rigidbody>& body) {
    if (!body) {
        return {};
    }
    // By now the solver has changed the velocity of a body that hit something, so the one from
    // before the step is used. A body without a binding has only its own stored velocity.
    return body->binding_ != nullptr ? FromBullet(body->binding_->VelocityBeforeStep()) : body->velocity();
}

void ContactTracker::Keep(Collider& collider) {
    kept_.emplace_back(&collider);
}

void ContactTracker::Gather(btDispatcher& dispatcher) {
    current_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int points = manifold->getNumContacts();
        if (points == 0) {
            continue;
        }
        const btManifoldPoint* touching = nullptr;
        for (int j = 0; j < points; ++j) {
            // Bullet also keeps points whose surfaces are slightly apart. A distance of 0.008
            // counts as touching, 0.015 does not, and penetration is negative and so counts.
            if (manifold->getContactPoint(j).getDistance() <= ContactOffset) {
                touching = &manifold->getContactPoint(j);
                break;
            }
        }
        const btCollisionObject* body0 = manifold->getBody0();
        const btCollisionObject* body1 = manifold->getBody1();
        if (touching == nullptr || body0->getUserPointer() == nullptr || body1->getUserPointer() == nullptr) {
            continue;
        }
        // Most objects are one collider: their id and flags sit on the object (MarkForContacts).
        const Side side0 = SideOf(*body0, touching->m_index0);
        const Side side1 = SideOf(*body1, touching->m_index1);
        // Drops sides that resolve to no collider, and a collider paired with itself.
        if (side0.id < 0 || side1.id < 0 || side0.id == side1.id) {
            continue;
        }
        // Which pairs report: a trigger needs a body (kinematic or dynamic) on one side, a solid
        // contact a dynamic body.
        const int flags = side0.flags | side1.flags;
        const bool trigger = (flags & TriggerFlag) != 0;
        // Dynamic against static solid gives 6 | 0 = 6, which has DynamicFlag and reports;
        // kinematic against static gives 2 and does not. A static trigger against a kinematic body
        // gives 1 | 2 = 3 and reports.
        const bool reports = trigger ? (flags & BodyFlag) != 0 : (flags & DynamicFlag) != 0;
        if (!reports) {
            continue;
        }
        const auto id0 = static_cast<std::uint32_t>(side0.id);
        const auto id1 = static_cast<std::uint32_t>(side1.id);
        Pair pair;
        pair.aIsBody0 = id0 < id1;
        // Ids 7 and 3 give 3 << 32 | 7 whichever is body 0, so a pair keeps its key when Bullet
        // swaps the sides; aIsBody0 remembers which side was which.
        pair.key = pair.aIsBody0 ? std::uint64_t{id0} << 32 | id1 : std::uint64_t{id1} << 32 | id0;
        pair.manifold = manifold;
        pair.trigger = trigger;
        current_.push_back(pair);
    }
}

bool ContactTracker::SameAsLastStep() {
    // Bullet keeps its manifolds in a steady order while nothing begins or ends: the same pairs in
    // the same order mean the same contacts.
    scanned_.clear();
    for (const Pair& pair : current_) {
        // The ids come from non-negative ints, so the key's top bit is clear and the shift loses
        // nothing. The freed low bit makes a change of trigger state show up as a difference.
        scanned_.push_back(pair.key << 1 | (pair.trigger ? 1U : 0U));
    }
    if (scanned_ == lastScanned_) {
        return true;
    }
    // Swapping stores the new scan and keeps both buffers' memory for later steps.
    std::swap(scanned_, lastScanned_);
    return false;
}

void ContactTracker::SortCurrent() {
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // std::unique drops only neighbouring duplicates, so it depends on the sort. Two colliders
    // that share several manifolds would otherwise be reported more than once.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   current_.end());
}

ContactTracker::Side ContactTracker::SideOf(const btCollisionObject& object, int childIndex) {
    if (object.getUserIndex() >= 0) {
        return {object.getUserIndex(), object.getUserIndex2()};
    }
    // A child of a body's compound.
    const ColliderBinding* child = ColliderOf(&object, childIndex);
    if (child == nullptr) {
        return {-1, 0};
    }
    // The body flags are the same for all parts and sit on the object; only the id has to come
    // from the child.
    return {static_cast<int>(child->id), object.getUserIndex2()};
}

void ContactTracker::Resolve(Pair& pair) {
    const auto* manifold = static_cast<const btPersistentManifold*>(pair.manifold);
    const btManifoldPoint* touching = nullptr;
    // Picks the same point as Gather, which admits only manifolds that have one, so `touching` is
    // set after the loop. This holds only while the manifold is unchanged, within the same Update.
    for (int j = 0; j < manifold->getNumContacts() && touching == nullptr; ++j) {
        if (manifold->getContactPoint(j).getDistance() <= ContactOffset) {
            touching = &manifold->getContactPoint(j);
        }
    }
    Collider* c0 = &ColliderOf(manifold->getBody0(), touching->m_index0)->collider;
    Collider* c1 = &ColliderOf(manifold->getBody1(), touching->m_index1)->collider;
    // Puts the collider with the lower id in `a`, to match the key.
    pair.a = pair.aIsBody0 ? c0 : c1;
    pair.b = pair.aIsBody0 ? c1 : c0;
}

void ContactTracker::AddReports(const Pair& pair, bool enter) {
    const auto add = [&](const Ref<Collider>& receiver, const Ref<Collider>& other, bool receiverIsBody0) {
        Report report;
        report.receiver = receiver;
        report.other = other;
        report.trigger = pair.trigger;
        report.enter = enter;
        if (!pair.trigger) {
            Collision& collision = report.collision;
            collision.collider = other;
            collision.rigidbody = BodyOf(other);
            // The other side's velocity as seen from the receiver: a receiver moving at 3 along x
            // into a static collider gets 0 - 3 = -3. The two reports of a pair have opposite
            // signs.
            collision.relativeVelocity =
                ImpactVelocity(collision.rigidbody) - ImpactVelocity(BodyOf(receiver));
            // An ended pair has no manifold to read, as Update clears the pointer once a step is
            // done.
            if (enter) {
                const auto* manifold = static_cast<const btPersistentManifold*>(pair.manifold);
                for (int j = 0; j < manifold->getNumContacts(); ++j) {
                    const btManifoldPoint& point = manifold->getContactPoint(j);
                    if (point.getDistance() > ContactOffset) {
                        continue;
                    }
                    // Bullet's normal points from body 1 toward body 0.
                    const btVector3 normal =
                        receiverIsBody0 ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
                    // The position is halfway between the two surfaces: points at x = 1.00 and
                    // 0.98 give 0.99. The normal points toward the receiver in both reports.
                    collision.contacts.push_back(
                        {FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                         FromBullet(normal), point.getDistance()});
                }
            }
        }
        reports_.push_back(std::move(report));
    };
    const Ref<Collider> a(pair.a);
    const Ref<Collider> b(pair.b);
    add(a, b, pair.aIsBody0);
    // The roles swap here, so the body 0 flag is inverted to turn the normal round.
    add(b, a, !pair.aIsBody0);
}

void ContactTracker::Update(btDispatcher& dispatcher) {
    Gather(dispatcher);
    if (SameAsLastStep()) {
        // An unchanged scan means that no pair ended, so no report still needs the kept colliders.
        kept_.clear();
        return;
    }
    SortCurrent();
    reports_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    // Both lists are sorted by key. Old keys {3, 8} and new keys {3, 5} give: 3 carried over, 5
    // begun, 8 ended.
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
            AddReports(previous_[i++], false);
        } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
            // Gather leaves `a` and `b` null, so they must be found before the reports are built.
            Resolve(current_[j]);
            AddReports(current_[j++], true);
        } else {
            // The same two colliders: they are known already.
            current_[j].a = previous_[i].a;
            current_[j].b = previous_[i].b;
            if (previous_[i].trigger != current_[j].trigger) {
                // A collider became or stopped being a trigger while touching: one contact ends, the
                // other begins.
                AddReports(previous_[i], false);
                AddReports(current_[j], true);
            }
            ++i;
            ++j;
        }
    }
    std::swap(previous_, current_);
    for (Pair& pair : previous_) {
        // The manifold belongs to Bullet, which may free or reuse it in the next step.
        pair.manifold = nullptr;
    }
    // The colliders that left have had their ends reported; the reports hold them from here on.
    kept_.clear();
    // Listeners may change the world; the reports are complete by now.
    const std::vector<Report> reports = std::move(reports_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    reports_.clear();
    for (const Report& report : reports) {
        Deliver(report);
    }
}

void ContactTracker::Deliver(const Report& report) {
    // An earlier callback of this same batch may have destroyed the receiver.
    if (!report.receiver) {
        return;
    }
    const Ref<SceneObject> object = report.receiver->sceneObject();
    // An inactive object hears nothing, not even the end of a contact that its deactivation
    // caused.
    if (!object || !object->activeInHierarchy()) {
        return;
    }
    const auto tell = [&report](SceneObject& target) {
        if (report.trigger) {
            if (report.enter) {
                TellObject(target, "OnTriggerEnter",
                           [&report](ContactListener& listener) { listener.OnTriggerEnter(report.other); });
            } else {
                TellObject(target, "OnTriggerExit",
                           [&report](ContactListener& listener) { listener.OnTriggerExit(report.other); });
            }
        } else if (report.enter) {
            TellObject(target, "OnCollisionEnter",
                       [&report](ContactListener& listener) { listener.OnCollisionEnter(report.collision); });
        } else {
            TellObject(target, "OnCollisionExit",
                       [&report](ContactListener& listener) { listener.OnCollisionExit(report.collision); });
        }
    };
    tell(*object);
    const Ref<Rigidbody> body = report.receiver->attachedRigidbody();
    // A body on the collider's own object has just been told; telling it again would double the
    // callback.
    if (body && body->sceneObject() != object) {
        tell(*body->sceneObject());
    }
}

}  // namespace Engine::detail
