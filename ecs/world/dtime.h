#pragma once

namespace Zelto::Ecs {

/// The frame clock of the systems, in seconds: the host writes `deltaTime` right before each
/// `SystemManager::Update` and `fixedDeltaTime` right before each `FixedUpdate`; systems read these
/// instead of any engine clock. Both start at 0 and keep the last value written.
struct DTime {
    static inline float deltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.0f;

    static void ResetForTests() noexcept {
        deltaTime = 0.0f;
        fixedDeltaTime = 0.0f;
    }
};

}  // namespace Zelto::Ecs
