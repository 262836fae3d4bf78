#include "game/camera/camera_shake_comp.h"

#include "easing/easing.h"
#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/random.h"
#include "engine/math/vector3.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace ZeltoGame::CameraSystems {
namespace {

using Engine::Vector3;

constexpr float Tolerance = 1e-5f;

/// A shake as a new pool slot holds it.
CameraShakeComp NewShake() {
    CameraShakeComp shake{};
    CameraShakeComp::CustomCreate(shake);
    return shake;
}

struct ShakeCase {
    const char* name;
    bool punch;
    int numberOfSamples;
    int expectedSamples;
    float shakeAmount;
};

TEST(CameraShakeComp, SamplesStartAtThePunchAndEndAtRestWithTheAmplitudeGrowingTowardTheEnd) {
    const Vector3 dir{0.0f, 0.0f, -1.0f};
    const ShakeCase cases[] = {
        {"random", false, 8, 8, 1.0f},
        {"punch", true, 8, 8, 0.25f},
        {"random, the fewest samples", false, 3, 3, 2.0f},
        {"punch, more samples than the buffer holds", true, 40, CameraShakeComp::SampleBufferSize, 0.5f},
    };
    for (const ShakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Random::InitState(7);
        CameraShakeComp shake = NewShake();
        // A running shake is replaced whole: new samples, the timer from the start.
        shake.RandomShake(5.0f, 9.0f, 16);
        shake.timer.Update(1.0f);
        if (c.punch) {
            shake.PunchShake(dir, 0.25f, c.shakeAmount, c.numberOfSamples);
        } else {
            shake.RandomShake(0.25f, c.shakeAmount, c.numberOfSamples);
        }
        const int n = c.expectedSamples;
        ASSERT_EQ(shake.nSamples, n);
        EXPECT_EQ(shake.timer.Duration(), 0.25f);
        EXPECT_EQ(shake.timer.TimePassed(), 0.0f);
        EXPECT_FALSE(shake.timer.Done());

        const Vector3 punch = c.punch ? dir : Vector3::zero;
        EXPECT_EQ(shake.offsets[0], punch);
        EXPECT_EQ(shake.offsets[n - 1], Vector3::zero);
        bool anyRandom = false;
        for (int j = 1; j <= n - 2; ++j) {
            SCOPED_TRACE("sample " + std::to_string(j));
            const float w =
                Zelto::Tween::Easing::SmoothStop2(static_cast<float>(j) / static_cast<float>(n - 2));
            // The random part reaches at most its weight times the amount; the punch fades by 1 - w.
            const Vector3 random = shake.offsets[j] - (1.0f - w) * punch;
            EXPECT_LE(random.Magnitude(), w * c.shakeAmount + Tolerance);
            anyRandom = anyRandom || random.Magnitude() > Tolerance;
        }
        EXPECT_TRUE(anyRandom);
    }
}

TEST(CameraShakeComp, ANewSlotIsAtRestAndAFreedSlotKeepsItsBufferForItsNextShake) {
    Zelto::Ecs::World world;
    const Zelto::Ecs::Entity first = world.NewEntity();
    auto& shake = first.AddComponent<CameraShakeComp>();
    EXPECT_EQ(shake.nSamples, 0);
    for (const Vector3& offset : shake.offsets) {
        EXPECT_EQ(offset, Vector3::zero);
    }
    shake.PunchShake({1.0f, 0.0f, 0.0f}, 0.25f, 0.25f, 8);
    first.RemoveComponent<CameraShakeComp>();

    const Zelto::Ecs::Entity second = world.NewEntity();
    const CameraShakeComp& reused = second.AddComponent<CameraShakeComp>();
    EXPECT_EQ(&reused, &shake);
    EXPECT_EQ(reused.nSamples, 0);
    EXPECT_EQ(reused.offsets[0], Vector3(1.0f, 0.0f, 0.0f));
}

TEST(CameraShakeComp, AShakeOfTooFewSamplesOrNoTimeIsRefusedInEveryBuild) {
    struct Case {
        const char* name;
        float duration;
        int samples;
    };
    // Zero or fewer samples once wrote before the buffer where the checks compiled out.
    const Case cases[] = {
        {"two samples", 0.25f, 2},
        {"no sample", 0.25f, 0},
        {"a negative count", 0.25f, -5},
        {"no time", 0.0f, 8},
        {"a time that is no number", std::numeric_limits<float>::quiet_NaN(), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraShakeComp shake = NewShake();
        shake.RandomShake(0.25f, 1.0f, 4);
        const CameraShakeComp before = shake;
        EXPECT_THROW(shake.RandomShake(c.duration, 1.0f, c.samples), std::invalid_argument);
        EXPECT_THROW(shake.PunchShake(Vector3::forward, c.duration, 1.0f, c.samples), std::invalid_argument);
        EXPECT_EQ(shake.nSamples, before.nSamples);
        EXPECT_EQ(shake.offsets, before.offsets);
    }
}

}  // namespace
}  // namespace ZeltoGame::CameraSystems
