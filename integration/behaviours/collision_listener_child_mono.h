#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
// Collision holds Refs to both; they must be complete where one is copied or destroyed.
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/behaviour.h"
#include "integration/behaviours/collision_listener_mono.h"

namespace Zelto::ZeltoEcsIntegration {

/// On a child object, forwards that object's collision reports to a CollisionListenerMono (placed in
/// a scene file with its field set). Once that listener is gone the reports go nowhere.
class CollisionListenerChildMono final : public Engine::Behaviour, public Engine::ContactListener {
  public:
    /// The listener to forward to.
    Engine::Ref<CollisionListenerMono> triggerMono;
    ZELTO_REFLECT(CollisionListenerChildMono, (), (triggerMono))

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;
};

}  // namespace Zelto::ZeltoEcsIntegration
