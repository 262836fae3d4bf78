#include "game/camera/camera_shake_comp.h"

#include "easing/easing.h"
#include "engine/core/random.h"

#include <algorithm>
#include <stdexcept>
#include <string>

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
    // Fewer than three samples leave no segment to blend over (the weights divide by n - 2) and,
    // below one, put the last sample before the buffer; a shake of no time has no normalised time to
    // pick a sample by. Checked in every build: the buffer must never be written out of range.
    if (n < 3) {
        throw std::invalid_argument("a camera shake needs 3 to 16 samples, not " +
                                    std::to_string(numberOfSamples));
    }
    if (!(duration > 0.0f)) {
        throw std::invalid_argument("a camera shake must last longer than 0 s, not " +
                                    std::to_string(duration));
    }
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
