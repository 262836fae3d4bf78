#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Collider;

/// Whether a query hits triggers.
enum class QueryTriggerInteraction : std::uint8_t {
    /// As Physics::queriesHitTriggers() says.
    UseGlobal,
    Ignore,
    Collide,
};
BOOST_DESCRIBE_ENUM(QueryTriggerInteraction, UseGlobal, Ignore, Collide)

/// The physics world as a whole: its settings, its stepping and its queries. The world itself lives
/// in the physics module (PhysicsModule), which must be installed. Queries see the colliders at their
/// poses of the last physics step (colliders that joined since, at their pose when they joined).
class Physics {
  public:
    /// The longest distance a query looks, also for an infinite `maxDistance`.
    static constexpr float MaxQueryDistance = 1.0e5f;
    /// The settings file read at start-up (and by ResetForTests): assets/settings/physics.json.
    static constexpr std::string_view SettingsName = "settings/physics";

    /// (0, -9.81, 0) by default; a change wakes every body.
    [[nodiscard]] static Vector3 gravity();
    static void SetGravity(Vector3 gravity);

    /// Whether each fixed step runs one physics step (with its contact reports) after the
    /// FixedUpdates. On by default, and switched on again whenever a scene load completes.
    [[nodiscard]] static bool autoSimulation();
    static void SetAutoSimulation(bool on);
    /// Runs one physics step of `seconds` now, exactly as an automatic step does (transforms read,
    /// the step, poses written back, contact reports dispatched). `seconds` must be above 0. Not from
    /// inside a contact report.
    static void Simulate(float seconds);

    /// Whether queries hit triggers when they say UseGlobal; true by default.
    [[nodiscard]] static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// The first collider on the ray from `origin` along `direction` within `maxDistance`. A ray
    /// starting inside a collider does not hit that collider; a zero direction hits nothing.
    [[nodiscard]] static std::optional<RaycastHit> Raycast(
        Vector3 origin, Vector3 direction, float maxDistance = MaxQueryDistance,
        LayerMask layerMask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The first collider that a sphere of `radius` meets when its centre moves from `origin` along
    /// `direction` over `maxDistance`. Colliders the sphere overlaps at `origin` are passed over; a zero
    /// direction or a distance of 0 or less hits nothing.
    [[nodiscard]] static std::optional<RaycastHit> SphereCast(
        Vector3 origin, float radius, Vector3 direction, float maxDistance = MaxQueryDistance,
        LayerMask layerMask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether a collider a query with `layerMask` and `triggers` could hit has its bounding box, as
    /// the physics world keeps it for its own culling, overlapping the box from `min` to `max`. False
    /// means no cast whose sweep stays inside that box can hit anything, so a caller may leave such
    /// casts out; true means one might (the casts decide).
    [[nodiscard]] static bool MayHitInside(
        Vector3 min, Vector3 max, LayerMask layerMask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider that overlaps the sphere (touching counts), in creation order.
    [[nodiscard]] static std::vector<Ref<Collider>> OverlapSphere(
        Vector3 position, float radius, LayerMask layerMask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// The layer named `name`, or -1 when no layer has that name.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    /// The name of `layer` (0 to 31); empty for an unnamed layer or a number outside the range.
    [[nodiscard]] static std::string LayerToName(int layer);
    /// Whether colliders on layers `a` and `b` pass through each other (the collision matrix). Layers
    /// outside 0 to 31 never collide.
    [[nodiscard]] static bool GetIgnoreLayerCollision(int a, int b);
    /// Changes the collision matrix; takes effect at the next step. Both layers must be 0 to 31.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);

    /// Replaces the layer names and the collision matrix with those of the settings file `name` (a
    /// logical name under the assets root; see docs/scene-format.md). A missing or broken file logs an
    /// error naming the file and what is wrong, keeps the settings in force and returns false.
    static bool LoadSettings(std::string_view name = SettingsName);
};

}  // namespace Engine
