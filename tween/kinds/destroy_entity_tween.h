#pragma once

#include "ecs/world/entity.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "tween/tween.h"

#include <memory>

namespace Zelto::Tween {

/// Destroys the entity when it ends: its components go at once, its bound scene object at the end
/// of the frame.
class DestroyEntityTween final : public Tween {
  public:
    DestroyEntityTween() = default;

    /// A destroy tween of its own, for one step.
    [[nodiscard]] static std::shared_ptr<DestroyEntityTween> DestroyEntity();

    void Interpolate(Engine::Vector3& pos, Engine::Quaternion& rot, Engine::Vector3& scale,
                     float normalizedTime) override;
    void Predict(Engine::Vector3& pos, Engine::Quaternion& rotation, Engine::Vector3& scale) override;
    void OnComplete(Ecs::Entity entity) override;
};

}  // namespace Zelto::Tween
