#pragma once

#include "engine/anim/inverse_kinematics_receiver.h"
#include "engine/scene/behaviour.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Zelto::ZeltoEcsIntegration {

/// Relays its animator's inverse-kinematics pass to listeners: it sits on the animator's object
/// (AnimatorSerialized with `listenIk` adds it), and the animator calls it once per layer that asks
/// for the pass.
class IKListenerMono final : public Engine::Behaviour, public Engine::InverseKinematicsReceiver {
  public:
    /// Called with the index of the animator layer whose pass runs.
    using IKListener = std::function<void(std::int32_t layer)>;

    std::vector<IKListener> listeners;

    /// Calls every listener that is set, in list order, with `layer`.
    void OnInverseKinematicsPass(int layer) override;
};

}  // namespace Zelto::ZeltoEcsIntegration
