#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/behaviour.h"
#include "integration/behaviours/trigger_mono.h"

namespace Zelto::ZeltoEcsIntegration {

/// On a child object's trigger collider, forwards that object's trigger reports to a TriggerMono
/// (TriggerSerialized adds one per trigger collider of a body-less object's children). Once that
/// behaviour is gone the reports go nowhere.
class TriggerChildMono final : public Engine::Behaviour, public Engine::ContactListener {
  public:
    /// The behaviour to forward to.
    Engine::Ref<TriggerMono> triggerMono;
    ZELTO_REFLECT(TriggerChildMono, (), (triggerMono))

    void OnTriggerEnter(Engine::Ref<Engine::Collider> other) override;
    void OnTriggerExit(Engine::Ref<Engine::Collider> other) override;
};

}  // namespace Zelto::ZeltoEcsIntegration
