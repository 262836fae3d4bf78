#pragma once

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/behaviour.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Zelto::ZeltoEcsIntegration {

/// Collects the trigger reports of its object (and those TriggerChildMono forwards from its children)
/// for TriggerSystem, which moves them into event components once per frame and clears the lists.
class TriggerMono final : public Engine::Behaviour, public Engine::ContactListener {
  public:
    static constexpr std::size_t ListCapacity = 2;

    TriggerMono();

    /// The other colliders of the trigger contacts begun since the last bridge pass, in report order.
    std::vector<Engine::Ref<Engine::Collider>> enteredColliders;
    /// The same for the contacts ended.
    std::vector<Engine::Ref<Engine::Collider>> exitedColliders;

    void OnTriggerEnter(Engine::Ref<Engine::Collider> other) override {
        enteredColliders.push_back(std::move(other));
    }
    void OnTriggerExit(Engine::Ref<Engine::Collider> other) override {
        exitedColliders.push_back(std::move(other));
    }
};

}  // namespace Zelto::ZeltoEcsIntegration
