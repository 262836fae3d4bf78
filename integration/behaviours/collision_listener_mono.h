#pragma once

// Collision holds Refs to both; they must be complete where one is copied or destroyed.
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/behaviour.h"

#include <cstddef>
#include <vector>

namespace Zelto::ZeltoEcsIntegration {

/// Collects the collision reports of its object (and, on a body's object, of the body's colliders)
/// for CollisionSystem, which moves them into event components once per frame and clears the lists.
class CollisionListenerMono final : public Engine::Behaviour, public Engine::ContactListener {
  public:
    static constexpr std::size_t ListCapacity = 2;

    CollisionListenerMono();

    /// Collisions begun since the last bridge pass, in report order.
    std::vector<Engine::Collision> onCollisionEnter;
    /// Collisions ended since the last bridge pass, in report order.
    std::vector<Engine::Collision> onCollisionExit;

    void OnCollisionEnter(const Engine::Collision& collision) override {
        onCollisionEnter.push_back(collision);
    }
    void OnCollisionExit(const Engine::Collision& collision) override {
        onCollisionExit.push_back(collision);
    }
};

}  // namespace Zelto::ZeltoEcsIntegration
