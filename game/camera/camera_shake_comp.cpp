#include "game/camera/camera_shake_comp.h"

#include "base/assert.h"
#include "engine/core/random.h"
#include "tween/easing.h"

#include <algorithm>

namespace ZeltoGame::CameraSystems {

using Engine::Vector3;

void CameraShakeComp::RandomShake(float duration, float shakeAmount, int numberOfSamples) {
    FillSamples(Vector3::zero, duration, shakeAmount, numberOfSamples);
}

void CameraShakeComp::PunchShake(Vector3 dir, float duration, float shakeAmount, int numberOfSamples) {
    FillSamples(dir, duration, shakeAmount, numberOfSamples);
}

void CameraShakeComp::FillSamples(Vector3 dir, float duration, float shakeAmount, int numberOfSamples) {
    const int n = std::min(numberOfSamples, SampleBufferSize);
    // Fewer than three samples leave no segment to blend over (the weights divide by n - 2), and a
    // shake of no time has no normalised time to pick a sample by.
    ZELTO_ASSERT(n >= 3, "a camera shake of 3 to 16 samples");
    ZELTO_ASSERT(duration > 0.0f, "a camera shake that lasts longer than 0 s");
    nSamples = n;
    offsets[0] = Vector3::zero;
    for (int j = 0; j <= n - 2; ++j) {
        const float w = Zelto::Tween::Easing::SmoothStop2(static_cast<float>(j) / static_cast<float>(n - 2));
        // The draws come in this order for every sample, the first included.
        const float r = Engine::Random::Value();
        const Vector3 u = Engine::Random::OnUnitSphere();
        offsets[j] = w * (r * shakeAmount) * u + (1.0f - w) * dir;
    }
    offsets[n - 1] = Vector3::zero;
    timer.Restart(duration);
}

void CameraShakeComp::CustomCreate(CameraShakeComp& comp) {
    comp.offsets.fill(Vector3::zero);
    comp.nSamples = 0;
}

void CameraShakeComp::CustomReset(CameraShakeComp& comp) {
    comp.nSamples = 0;
}

}  // namespace ZeltoGame::CameraSystems
