#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "tween/tween.h"

#include <memory>

namespace Zelto::Tween {

/// A jump: the position travels linearly from `startPos` to `endPos` while an arc 4t(1 - t) along
/// `jumpMovement` lifts it, by nothing at both ends and by the whole `jumpMovement` half way. No curve.
class JumpTween final : public Tween {
  public:
    JumpTween(Engine::Vector3 startPos, Engine::Vector3 endPos, Engine::Vector3 jumpMovement) noexcept;

    /// A jump in place.
    [[nodiscard]] static std::shared_ptr<JumpTween> Jump(Engine::Vector3 currentPos,
                                                         Engine::Vector3 jumpMovement);
    [[nodiscard]] static std::shared_ptr<JumpTween> JumpTo(Engine::Vector3 currentPos,
                                                           Engine::Vector3 targetPos,
                                                           Engine::Vector3 jumpMovement);

    void Interpolate(Engine::Vector3& pos, Engine::Quaternion& rot, Engine::Vector3& scale,
                     float normalizedTime) override;
    void Predict(Engine::Vector3& pos, Engine::Quaternion& rotation, Engine::Vector3& scale) override;

    Engine::Vector3 startPos;
    Engine::Vector3 endPos;
    Engine::Vector3 jumpMovement;
};

}  // namespace Zelto::Tween
