#include "engine/scene/destroy.h"
#include "integration/components/collision_listener_comp.h"
#include "integration/components/trigger_comp.h"

namespace Zelto::ZeltoEcsIntegration::Components {
namespace {

/// The listener goes with its component: at the end of the frame, so reports of this frame still
/// arrive and are dropped with it.
template <class Listener>
void DropListener(Engine::Ref<Listener>& listener) {
    if (listener) {
        Engine::Destroy(Engine::Ref<Engine::Behaviour>(listener));
    }
    listener = nullptr;
}

}  // namespace

void CollisionListenerComp::CustomReset(CollisionListenerComp& comp) {
    DropListener(comp.listenerMono);
}

void TriggerComp::CustomReset(TriggerComp& comp) {
    DropListener(comp.triggerMono);
}

}  // namespace Zelto::ZeltoEcsIntegration::Components
