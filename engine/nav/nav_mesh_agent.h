#pragma once

#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_mesh_path.h"
#include "engine/scene/behaviour.h"

#include <optional>

namespace Engine {

namespace detail {
class NavAgents;
}

/// Walks its object over the navigation mesh (NavMesh) toward a destination. Each frame, after the
/// Updates, a running agent with a destination steers along the path toward it (at most `speed`,
/// changing its velocity by at most `acceleration` per second, slowing down to stop
/// `stoppingDistance` short of the end), moves its own simulated position (nextPosition) over the
/// mesh, and, as its flags say, moves its object there and turns it toward the way it goes (at most
/// `angularSpeed` degrees per second).
class NavMeshAgent final : public Behaviour {
  public:
    /// Units per second.
    float speed = 3.5f;
    /// Degrees per second.
    float angularSpeed = 120.0f;
    /// Units per second squared.
    float acceleration = 8.0f;
    /// How far short of the destination the agent stops.
    float stoppingDistance = 0.0f;
    /// Whether the agent moves its object's position to nextPosition.
    bool updatePosition = true;
    /// Whether the agent turns its object toward the way it goes.
    bool updateRotation = true;
    /// Whether turning sets the object upright (its up the world's); otherwise the turn is about the
    /// world's up axis and keeps any tilt the object has.
    bool updateUpAxis = true;
    ZELTO_REFLECT(NavMeshAgent, (),
                  (speed, angularSpeed, acceleration, stoppingDistance, updatePosition, updateRotation,
                   updateUpAxis))

    /// Sets the destination and plans the path to it at once (building the mesh if needed). False
    /// when no path leads toward it (no mesh, a destination away from it); the agent then stops.
    bool SetDestination(Vector3 target);
    /// The destination given (taken onto the mesh); the agent's position when it has none.
    [[nodiscard]] Vector3 destination() const;
    /// Drops the destination; the agent slows down to a stop.
    void ResetPath();
    [[nodiscard]] bool hasPath() const noexcept { return destination_.has_value(); }
    /// The current path, from the agent's position.
    [[nodiscard]] const NavMeshPath& path() const noexcept { return path_; }
    /// The distance left along the path; 0 without a path.
    [[nodiscard]] float remainingDistance() const noexcept;

    /// The agent's velocity, units per second.
    [[nodiscard]] Vector3 velocity() const noexcept { return velocity_; }
    /// The velocity the agent steers toward.
    [[nodiscard]] Vector3 desiredVelocity() const noexcept { return desiredVelocity_; }
    /// The agent's simulated position: its object's while updatePosition is on.
    [[nodiscard]] Vector3 nextPosition() const;
    /// Moves the simulated position (taken onto the mesh), as when a body moves the object itself.
    void SetNextPosition(Vector3 position);
    /// Puts the agent at `position` (and its object, too), stopped, keeping its destination.
    void Warp(Vector3 position);

  private:
    friend class detail::NavAgents;

    /// One frame of `seconds`.
    void Move(float seconds);
    void Replan();
    void Turn(Vector3 heading, float seconds) const;

    std::optional<Vector3> destination_;
    NavMeshPath path_;
    /// Set once the agent has a simulated position of its own (its object's until then).
    std::optional<Vector3> position_;
    Vector3 velocity_;
    Vector3 desiredVelocity_;
};

}  // namespace Engine
