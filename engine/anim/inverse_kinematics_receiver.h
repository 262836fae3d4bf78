#pragma once

namespace Engine {

/// Implemented by behaviours that take part in their animator's inverse-kinematics pass: after each
/// animator update, for every layer flagged for the pass, the animator calls OnInverseKinematicsPass
/// on each running behaviour of its own object that implements this, in attach order. A disabled
/// animator runs no pass.
///
///   class IKListenerMono final : public Engine::Behaviour, public Engine::InverseKinematicsReceiver {
///       void OnInverseKinematicsPass(int layer) override;
///   };
class InverseKinematicsReceiver {
  public:
    InverseKinematicsReceiver(const InverseKinematicsReceiver&) = delete;
    InverseKinematicsReceiver& operator=(const InverseKinematicsReceiver&) = delete;

    /// `layer` is the index of the animator layer whose pass runs.
    virtual void OnInverseKinematicsPass(int layer) = 0;

  protected:
    InverseKinematicsReceiver() = default;
    ~InverseKinematicsReceiver() = default;
};

}  // namespace Engine
