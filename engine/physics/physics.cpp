/*
 * Answers spatial queries and passes settings on to the PhysicsWorld of the installed
 * PhysicsModule, which must be there first. A query turns its mask and trigger choice into a
 * QueryFilter that is asked twice: about a whole object before Bullet's exact test, then about the
 * one collider that was hit. The casts first collect the colliders they start in through
 * Overlapping, pass over those, and keep the closest of the other hits. Changes to the layer table
 * are followed by RefreshAllPairs, so that pairs already found are judged by the new table.
 */
#include "engine/physics/physics.h"

#include "base/assert.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/bindings.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/detail/settings_file.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine_module.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

using detail::ColliderBinding;
using detail::ColliderOf;
using detail::FromBullet;
using detail::ToBullet;

/// Half the width of the point a ray starts from, for finding the colliders it starts inside.
constexpr float RayStartRadius = 1.0e-4f;

detail::PhysicsWorld& World() {
    auto* module = FindModule<PhysicsModule>();
    ZELTO_ASSERT(module != nullptr, "physics used before the physics module is installed");
    return module->world();
}

/// Which colliders a query may hit.
struct QueryFilter {
    LayerMask mask;
    bool triggers = true;
    /// Passed over (those a cast starts inside).
    std::vector<const ColliderBinding*> skipped;

    // Null is refused first, so the callbacks can hand over what ColliderOf gives without a test
    // of their own. The layer is the one noted in the binding, while the trigger flag is read from
    // the component.
    [[nodiscard]] bool Accepts(const ColliderBinding* collider) const {
        // The trigger flag as it is now: a query needs no step to see it.
        return collider != nullptr && mask.Contains(collider->layer) &&
               (triggers || !collider->collider.isTrigger) &&
               std::find(skipped.begin(), skipped.end(), collider) == skipped.end();
    }
    /// Objects of one collider are decided here; a body's compound when its child is hit.
    [[nodiscard]] bool MayAccept(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserPointer() == nullptr) {
            return false;
        }
        const ColliderBinding* sole = detail::SoleCollider(object);
        // True is only a "maybe" when there is no sole collider: a compound passes even if none of
        // its children is in the mask, so whoever needs a certain answer must call Accepts on the
        // child that was hit.
        return sole == nullptr || Accepts(sole);
    }
};

QueryFilter MakeFilter(LayerMask mask, QueryTriggerInteraction triggers) {
    QueryFilter filter;
    filter.mask = mask;
    // Collide and UseGlobal are the only values that can let triggers in; the world's setting is
    // read for UseGlobal alone.
    filter.triggers = triggers == QueryTriggerInteraction::Collide ||
                      (triggers == QueryTriggerInteraction::UseGlobal && World().queriesHitTriggers);
    return filter;
}

// For a compound shape Bullet reports the child's index in m_triangleIndex. Without shape info
// there is no child to name, hence -1.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info != nullptr ? info->m_triangleIndex : -1;
}

/// The colliders that overlap (or touch) the sphere, each once, in the order Bullet finds them.
std::vector<const ColliderBinding*> Overlapping(Vector3 centre, float radius, const QueryFilter& filter) {
    btSphereShape sphere(radius);
    // The probe is never added to the world: contactTest takes a loose object, so it can live on
    // the stack for this one call.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));

    struct Callback final : btCollisionWorld::ContactResultCallback {
        Callback(const btCollisionObject& probe, const QueryFilter& filter) : probe(probe), filter(filter) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            // The base class's test of Bullet's collision groups stays in force beside the filter.
            return ContactResultCallback::needsCollision(proxy) && filter.MayAccept(proxy);
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int /*part0*/,
                                 int index0, const btCollisionObjectWrapper* wrap1, int /*part1*/,
                                 int index1) override {
            // Bullet also reports points that are close but still apart. A distance of 0.01 is a
            // gap and is dropped; 0 (touching) and -0.01 (overlapping) count.
            if (point.getDistance() > 0.0f) {
                return 0.0f;
            }
            // The probe may come as either of the two objects, so the other one is picked,
            // together with the child index that belongs to it.
            const bool probeFirst = wrap0->getCollisionObject() == &probe;
            const ColliderBinding* collider =
                ColliderOf(probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject(),
                           probeFirst ? index1 : index0);
            // One collider can give several contact points, so it is looked up in the list before
            // it is added.
            if (filter.Accepts(collider) && std::find(found.begin(), found.end(), collider) == found.end()) {
                found.push_back(collider);
            }
            return 0.0f;
        }
        const btCollisionObject& probe;
        const QueryFilter& filter;
        std::vector<const ColliderBinding*> found;
    } callback(probe, filter);
    World().dynamics().contactTest(&probe, callback);
    return callback.found;
}

RaycastHit MakeHit(const ColliderBinding& collider, const btVector3& point, const btVector3& normal,
                   float distance) {
    RaycastHit hit;
    hit.point = FromBullet(point);
    // A normal of almost no length is passed on as it is, since normalizing it would divide by
    // about zero.
    hit.normal = FromBullet(normal.fuzzyZero() ? normal : normal.normalized());
    hit.distance = distance;
    hit.collider = Ref<Collider>(&collider.collider);
    hit.rigidbody = hit.collider->attachedRigidbody();
    return hit;
}

}  // namespace

Vector3 Physics::gravity() {
    return World().gravity();
}

void Physics::SetGravity(Vector3 gravity) {
    World().SetGravity(gravity);
}

bool Physics::autoSimulation() {
    return World().autoSimulation;
}

void Physics::SetAutoSimulation(bool on) {
    World().autoSimulation = on;
}

void Physics::Simulate(float seconds) {
    // The check for a finite value also stops NaN and infinity from reaching the step.
    ZELTO_ASSERT(std::isfinite(seconds) && seconds > 0.0f, "Physics::Simulate needs a step above 0 seconds");
    World().Step(seconds);
}

bool Physics::queriesHitTriggers() {
    return World().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    World().queriesHitTriggers = hit;
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           LayerMask layerMask, QueryTriggerInteraction triggers) {
    const Vector3 unit = direction.Normalized();
    // An infinite maxDistance is cut to MaxQueryDistance, which keeps the end point finite. NaN
    // passes through std::min here and fails the negated comparison below, so it gives no hit, as
    // does a distance of 0 or less.
    const float distance = std::min(maxDistance, MaxQueryDistance);
    if (unit.SqrMagnitude() == 0.0f || !(distance > 0.0f)) {
        return std::nullopt;
    }
    QueryFilter filter = MakeFilter(layerMask, triggers);
    // The filter has nothing to skip yet while it is used for this search. A ray that starts
    // inside a collider therefore passes through it and can hit the next one, even another child
    // of the same body.
    filter.skipped = Overlapping(origin, RayStartRadius, filter);

    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * distance);
    struct Callback final : btCollisionWorld::RayResultCallback {
        explicit Callback(const QueryFilter& filter) : filter(filter) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return RayResultCallback::needsCollision(proxy) && filter.MayAccept(proxy);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            const ColliderBinding* collider =
                ColliderOf(result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
            // Hits need not come nearest first. With a refused collider at 0.2 and accepted ones
            // at 0.6 and 0.8, the first leaves the closest fraction alone, the second sets it to
            // 0.6 and the third is too far. The fraction starts at 1, so a hit exactly at the
            // ray's end does not count.
            if (!filter.Accepts(collider) || result.m_hitFraction >= m_closestHitFraction) {
                return m_closestHitFraction;
            }
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            hit = collider;
            // A local normal is turned by the object's rotation only; as a direction it must not
            // take the position.
            normal = normalInWorldSpace
                         ? result.m_hitNormalLocal
                         : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            return result.m_hitFraction;
        }
        const QueryFilter& filter;
        const ColliderBinding* hit = nullptr;
        btVector3 normal;
    } callback(filter);
    World().dynamics().rayTest(from, to, callback);
    if (callback.hit == nullptr) {
        return std::nullopt;
    }
    const float fraction = callback.m_closestHitFraction;
    // The fraction runs along the shortened ray: 0.25 of a distance of 20 gives a hit at 5.
    return MakeHit(*callback.hit, from.lerp(to, fraction), callback.normal, fraction * distance);
}

// A cheap test to make before casting: it compares boxes only, so true promises no hit. Nothing is
// skipped here either, so a collider that a cast would start inside still counts.
bool Physics::MayHitInside(Vector3 min, Vector3 max, LayerMask layerMask, QueryTriggerInteraction triggers) {
    const QueryFilter filter = MakeFilter(layerMask, triggers);
    // The same boxes and the same filter the casts cull with before any exact test.
    struct Callback final : btBroadphaseAabbCallback {
        explicit Callback(const QueryFilter& filter) : filter(filter) {}
        bool process(const btBroadphaseProxy* proxy) override {
            // Once something is found the answer holds, even if the broadphase goes on calling
            // after the returned false.
            found = found || filter.MayAccept(proxy);
            return !found;
        }
        const QueryFilter& filter;
        bool found = false;
    } callback(filter);
    World().dynamics().getBroadphase()->aabbTest(ToBullet(min), ToBullet(max), callback);
    return callback.found;
}

std::optional<RaycastHit> Physics::SphereCast(Vector3 origin, float radius, Vector3 direction,
                                              float maxDistance, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
    ZELTO_ASSERT(radius > 0.0f, "Physics::SphereCast needs a radius above 0");
    const Vector3 unit = direction.Normalized();
    const float distance = std::min(maxDistance, MaxQueryDistance);
    if (unit.SqrMagnitude() == 0.0f || !(distance > 0.0f)) {
        return std::nullopt;
    }
    QueryFilter filter = MakeFilter(layerMask, triggers);
    // Searched with the cast's own radius, so all that the sphere touches at its start is passed
    // over: with radius 0.5 and its centre 0.4 above a floor, it does not hit that floor.
    filter.skipped = Overlapping(origin, radius, filter);

    btSphereShape sphere(radius);
    // Both ends have the same rotation, so the sweep is a pure move.
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + unit * distance));
    struct Callback final : btCollisionWorld::ConvexResultCallback {
        explicit Callback(const QueryFilter& filter) : filter(filter) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return ConvexResultCallback::needsCollision(proxy) && filter.MayAccept(proxy);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                 bool normalInWorldSpace) override {
            const ColliderBinding* collider =
                ColliderOf(result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
            if (!filter.Accepts(collider) || result.m_hitFraction >= m_closestHitFraction) {
                return m_closestHitFraction;
            }
            m_closestHitFraction = result.m_hitFraction;
            hit = collider;
            // Despite the member's name, Bullet gives this point in world space, so unlike the
            // normal it needs no conversion.
            point = result.m_hitPointLocal;
            normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                              result.m_hitNormalLocal;
            return result.m_hitFraction;
        }
        const QueryFilter& filter;
        const ColliderBinding* hit = nullptr;
        btVector3 point;
        btVector3 normal;
    } callback(filter);
    World().dynamics().convexSweepTest(&sphere, from, to, callback, 0.0f);
    if (callback.hit == nullptr) {
        return std::nullopt;
    }
    // The distance is how far the sphere's centre travels before the touch, not how far away the
    // point is: fraction 0.5 of a distance of 10 gives 5.
    return MakeHit(*callback.hit, callback.point, callback.normal, callback.m_closestHitFraction * distance);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 position, float radius, LayerMask layerMask,
                                                  QueryTriggerInteraction triggers) {
    std::vector<Ref<Collider>> colliders;
    // Overlapping returns a vector of its own, so the temporary filter may be gone by the time the
    // loop runs.
    for (const ColliderBinding* collider : Overlapping(position, radius, MakeFilter(layerMask, triggers))) {
        colliders.emplace_back(&collider->collider);
    }
    // Instance ids give the result an order that does not depend on how Bullet found the
    // colliders.
    std::sort(colliders.begin(), colliders.end(), [](const Ref<Collider>& a, const Ref<Collider>& b) {
        return a->instanceId() < b->instanceId();
    });
    return colliders;
}

int Physics::NameToLayer(std::string_view name) {
    return World().layers().NameToLayer(name);
}

std::string Physics::LayerToName(int layer) {
    // A number out of range, such as the -1 of an unknown name, gives an empty string, just as an
    // unnamed layer does.
    if (layer < 0 || layer >= detail::LayerTable::LayerCount) {
        return {};
    }
    return World().layers().names[static_cast<std::size_t>(layer)];
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // The table stores which layers collide, the opposite of what is asked, hence the negation
    // here and in IgnoreLayerCollision.
    return !World().layers().Collide(a, b);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    ZELTO_ASSERT(a >= 0 && a < detail::LayerTable::LayerCount && b >= 0 && b < detail::LayerTable::LayerCount,
                 "IgnoreLayerCollision needs layers from 0 to 31");
    detail::PhysicsWorld& world = World();
    world.layers().SetCollide(a, b, !ignore);
    world.RefreshAllPairs();
}

bool Physics::LoadSettings(std::string_view name) {
    std::optional<detail::LayerTable> table = detail::ReadLayerTable(name);
    // The table in force is untouched until the new one has been read in full, so a failed load
    // changes nothing.
    if (!table) {
        return false;
    }
    detail::PhysicsWorld& world = World();
    // Assigned into the world's own table because PairFilter holds a reference, not a copy. The
    // whole table is replaced, so earlier IgnoreLayerCollision calls no longer count.
    world.layers() = std::move(*table);
    world.RefreshAllPairs();
    return true;
}

}  // namespace Engine
