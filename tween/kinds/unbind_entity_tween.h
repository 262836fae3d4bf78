#pragma once

#include "ecs/world/entity.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "tween/tween.h"

#include <memory>

namespace Zelto::Tween {

/// Unbinds the entity when it ends (SceneObjectEntityExtensions::Unbind): the entity is destroyed
/// and its scene object stays in the scene with the pose written last.
class UnbindEntityTween final : public Tween {
  public:
    UnbindEntityTween() = default;

    /// An unbind tween of its own, for one step.
    [[nodiscard]] static std::shared_ptr<UnbindEntityTween> Unbind();

    void Interpolate(Engine::Vector3& pos, Engine::Quaternion& rot, Engine::Vector3& scale,
                     float normalizedTime) override;
    void Predict(Engine::Vector3& pos, Engine::Quaternion& rotation, Engine::Vector3& scale) override;
    void OnComplete(Ecs::Entity entity) override;
};

}  // namespace Zelto::Tween
