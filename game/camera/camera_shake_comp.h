#pragma once

#include "ecs/storage/component_kinds.h"
#include "engine/math/vector3.h"
#include "lib/utils/timer.h"

#include <array>
#include <cstdint>

namespace ZeltoGame::CameraSystems {

/// A camera shake: up to SampleBufferSize offsets played one after another over the timer's duration
/// and added to the followed camera's position after every snap (FollowerCameraSystem), which removes
/// the component once the timer is done. Start one on the component AddComponent returns; on an entity
/// that already shakes that restarts the running shake with new samples.
struct CameraShakeComp : Zelto::Ecs::IComponentCustomCreate<CameraShakeComp>,
                         Zelto::Ecs::IComponentCustomReset<CameraShakeComp> {
    static constexpr int SampleBufferSize = 16;

    /// The shake's duration and the time played.
    ZeltoLib::Utils::Timer timer;
    /// The samples; the first nSamples are in use. Sample k is reached at normalised time k / nSamples.
    std::array<Engine::Vector3, SampleBufferSize> offsets;
    /// How many samples are in use.
    std::int32_t nSamples;

    /// Random shaking over `duration` seconds (above 0): min(numberOfSamples, 16) samples, of which
    /// there must be at least 3. The first and the last are zero; in between each is a random
    /// direction times a random share of `shakeAmount`, weighted up toward the second-to-last sample.
    /// Restarts the timer. std::invalid_argument, the shake left as it was, for fewer than 3 samples or
    /// a duration that is not above 0.
    void RandomShake(float duration, float shakeAmount, int numberOfSamples);
    /// As RandomShake, but starting at the full punch `dir` (sample 0 equals it), which fades into the
    /// random shaking as its weight grows; the last sample is zero.
    void PunchShake(Engine::Vector3 dir, float duration, float shakeAmount, int numberOfSamples);

    /// A new slot: all samples zero, none in use.
    static void CustomCreate(CameraShakeComp& comp);
    /// No sample in use; the buffer and the timer stay with the slot.
    static void CustomReset(CameraShakeComp& comp);

  private:
    /// The samples of both kinds: random shaking weighted up plus `dir` weighted down, then zero.
    void FillSamples(Engine::Vector3 dir, float duration, float shakeAmount, int numberOfSamples);
};

}  // namespace ZeltoGame::CameraSystems
