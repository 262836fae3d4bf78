/*
 * Steps a particle system frame by frame and checks how many particles live, where they are and
 * how they look. In each step the live particles move and age and the expired ones go, while new
 * ones come in at age 0, so a particle is first seen unmoved. Most counts below follow from this
 * order and a step of 0.1 s. Configuration comes from the fixture and each test, except in the
 * last test, which checks the limits on values read from scene files.
 */
#include "engine/render/particle_system.h"

#include "engine/assets/async_operation.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/random.h"
#include "engine/render/graphics.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/engine/render/render_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

using Testing::Near;

class ParticleSystemTest : public Testing::RenderTest {
  protected:
    ParticleSystemTest() {
        object_ = SceneObject::Create("Sparks");
        // The object stays inactive while the fields are set, so that activating it finds
        // playOnAwake already off and every test starts with a stopped system.
        object_->SetActive(false);
        system_ = object_->AddBehaviour<ParticleSystem>();
        system_->playOnAwake = false;
        system_->emissionRate = 10.0f;
        // Lies between two multiples of the 0.1 s step, so rounding in the summed age cannot
        // change the frame in which a particle dies.
        system_->startLifetime = 0.55f;
        system_->startSpeed = 2.0f;
        system_->duration = 1.0f;
        object_->transform()->SetPosition({0, 5, 0});
        object_->SetActive(true);
    }

    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            RunFrame(dt);
        }
    }

    Ref<SceneObject> object_;
    Ref<ParticleSystem> system_;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateFromItsPositionWhilePlaying) {
    Run(3);
    EXPECT_FALSE(system_->isPlaying());
    EXPECT_EQ(system_->particleCount(), 0);

    system_->Play();
    EXPECT_TRUE(system_->isPlaying());
    Run(1);
    // Ten a second over 0.1 s gives exactly one particle.
    ASSERT_EQ(system_->particleCount(), 1);
    const Particle& first = system_->particles()[0];
    EXPECT_TRUE(Near(first.position, {0, 5, 0}, 0.0f));  // emitted at the end of the step
    EXPECT_NEAR(first.velocity.Magnitude(), 2.0f, 1e-5f);
    EXPECT_EQ(first.lifetime, 0.55f);
    Run(1);
    // One step at speed 2 covers 0.2 units. Only the distance is checked, because the direction is
    // random.
    EXPECT_NEAR(Vector3::Distance(system_->particles()[0].position, {0, 5, 0}), 0.2f, 1e-5f);
    Run(4);
    EXPECT_EQ(system_->particleCount(), 6);  // one a frame, the first 0.5 s old
    Run(1);
    // The seventh frame adds one, but the first particle reaches 0.6 s, past its lifetime, so the
    // count holds at 6.
    EXPECT_EQ(system_->particleCount(), 6);  // each lives 0.55 s: the first is gone
    ASSERT_EQ(Graphics::lastFrame().particleSystems.size(), 1U);
    EXPECT_EQ(Graphics::lastFrame().particleSystems[0].particles.size(), 6U);

    system_->Stop();
    EXPECT_FALSE(system_->isPlaying());
    Run(3);
    // Stopping ends emission only. After three more frames the six ages run from 0.3 to 0.8 s, and
    // the three below 0.55 s remain.
    EXPECT_EQ(system_->particleCount(), 3);  // the live ones play out
    Run(3);
    EXPECT_EQ(system_->particleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsAtEachCycleAndStopsAfterOneWithoutLoop) {
    system_->emissionRate = 0.0f;
    system_->burstCount = 4;
    // A burst is seen at ages 0 and 0.1 s and is gone by 0.2 s, which gives two frames of four.
    system_->startLifetime = 0.15f;
    system_->loop = true;
    system_->Play();
    std::vector<int> counts;
    for (int i = 0; i < 12; ++i) {
        Run(1);
        counts.push_back(system_->particleCount());
    }
    // A burst of four at the start of each one-second cycle, each living two frames.
    EXPECT_THAT(counts, ::testing::ElementsAre(4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4));

    system_->Stop();
    system_->loop = false;
    system_->Play();
    // While looping, a second burst showed in frames 11 and 12. Ending on frame 12 with no
    // particles proves that it did not come this time.
    Run(12);
    EXPECT_EQ(system_->particleCount(), 0);
    EXPECT_FALSE(system_->isPlaying());  // its one cycle is over and its particles gone
}

TEST_F(ParticleSystemTest, CapsItsParticlesAndDrawsFromTheSharedRandomGenerator) {
    system_->maxParticles = 3;
    system_->burstCount = 10;
    // Long enough that no particle expires during the test, so the count of 3 comes from the cap
    // alone, despite a burst of 10 and the steady emission.
    system_->startLifetime = 10.0f;
    Random::InitState(7);
    system_->Play();
    Run(2);
    EXPECT_EQ(system_->particleCount(), 3);
    const Vector3 direction = system_->particles()[0].velocity;

    system_->Stop();
    // Stop leaves live particles in place. Without Clear they would still fill the cap, and
    // particles()[0] would be the old particle, so the comparison would prove nothing.
    system_->Clear();
    Random::InitState(7);
    system_->Play();
    Run(1);
    // The same seed gives the same first velocity, which holds only if the system draws from the
    // shared generator.
    EXPECT_EQ(system_->particles()[0].velocity, direction);
}

TEST_F(ParticleSystemTest, PlaysWhenShownIfAskedAndLosesItsParticlesWhenHidden) {
    system_->playOnAwake = true;
    // The object is already active, so setting playOnAwake does not start it; Play is needed for
    // this first run.
    system_->Play();
    Run(2);
    EXPECT_GT(system_->particleCount(), 0);
    // Hiding the object both stops the system and removes its particles at once, without waiting
    // for a frame. Showing it again starts it through playOnAwake.
    object_->SetActive(false);
    EXPECT_FALSE(system_->isPlaying());
    EXPECT_EQ(system_->particleCount(), 0);
    object_->SetActive(true);
    EXPECT_TRUE(system_->isPlaying());
}

TEST_F(ParticleSystemTest, ScalesSpeedAndSizeWithItsObject) {
    object_->transform()->SetLocalScale({3, 1, 1});
    system_->startSize = 0.5f;
    system_->Play();
    Run(1);
    ASSERT_EQ(system_->particleCount(), 1);
    // Only x is scaled, yet size and speed both grow by the full 3: 0.5 * 3 = 1.5 and 2 * 3 = 6.
    // The speed is exact whatever the random direction, so the factor applies to the whole
    // velocity and not axis by axis.
    EXPECT_FLOAT_EQ(system_->particles()[0].size, 1.5f);
    EXPECT_NEAR(system_->particles()[0].velocity.Magnitude(), 6.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, ShrinksAndTintsEachParticleOverItsLifeAndSpreadsItsSpeeds) {
    // With steady emission off, all 200 particles come from one burst and share the same age, so
    // any of them can stand for the rest.
    system_->emissionRate = 0.0f;
    system_->burstCount = 200;
    system_->maxParticles = 200;
    system_->startLifetime = 1.0f;
    system_->startSize = 0.8f;
    system_->endSizeScale = 0.25f;
    system_->startColor = {1.0f, 0.8f, 0.4f, 1.0f};
    system_->endTint = {1.0f, 0.5f, 0.5f, 0.0f};
    // A share of the start speed: the slowest particle moves at 2 * (1 - 0.75) = 0.5.
    system_->startSpeedSpread = 0.75f;
    system_->Play();
    Run(1);
    ASSERT_EQ(system_->particleCount(), 200);
    float slowest = system_->startSpeed;
    float fastest = 0.0f;
    for (const Particle& particle : system_->particles()) {
        const float speed = particle.velocity.Magnitude();
        slowest = std::min(slowest, speed);
        fastest = std::max(fastest, speed);
        EXPECT_FLOAT_EQ(particle.size, 0.8f) << "newly emitted: its start size";
        EXPECT_EQ(particle.color, system_->startColor);
    }
    // Drawn between 0.5 and 2 units a second: the burst fills a ball rather than a shell.
    EXPECT_GE(slowest, 0.5f - 1e-5f);
    EXPECT_LE(fastest, 2.0f + 1e-5f);
    // Among 200 random speeds some should fall near each end of the range. Equal speeds would pass
    // the two outer limits but fail here.
    EXPECT_LT(slowest, 0.8f);
    EXPECT_GT(fastest, 1.7f);

    Run(5);  // half its life
    const Particle& halfway = system_->particles()[0];
    EXPECT_NEAR(halfway.age, 0.5f, 1e-5f);
    // Halfway, the size factor is midway between 1 and 0.25, or 0.625, which gives 0.5. The green
    // tint is midway between 1 and 0.5, and multiplies the start colour: 0.8 * 0.75 = 0.6.
    EXPECT_NEAR(halfway.size, 0.8f * 0.625f, 1e-5f);
    EXPECT_NEAR(halfway.color.g, 0.8f * 0.75f, 1e-5f);
    EXPECT_NEAR(halfway.color.a, 0.5f, 1e-5f);
    ASSERT_EQ(Graphics::lastFrame().particleSystems.size(), 1U);
    EXPECT_EQ(Graphics::lastFrame().particleSystems[0].particles[0].size, halfway.size)
        << "the frame shows the particle as it is now";

    Run(4);
    const Particle& late = system_->particles()[0];
    // Works from the particle's own age, near 0.9 s, so the expected size follows the same
    // straight line from 1 to 0.25. Alpha has then fallen to about 0.1.
    EXPECT_NEAR(late.size, 0.8f * (1.0f - 0.75f * late.age), 1e-4f);
    EXPECT_LT(late.color.a, 0.15f) << "fading out toward its end";
}

TEST_F(ParticleSystemTest, FilesGiveAtMostTheParticleLimitAndBurstsWithinTheSystemsCap) {
    Resources::SetRoot(ZELTO_FIXTURES_DIR "/engine_render");
    struct Case {
        const char* scene;
        const char* message;
    };
    // Two billion particles once took gigabytes of memory and never finished a frame.
    const Case cases[] = {
        {"scenes/errors/huge_particles",
         "/Sparks: ParticleSystem.maxParticles: must lie within 0 and 100000, got 2000000000"},
        {"scenes/errors/burst_beyond_max",
         "/Sparks: ParticleSystem.burstCount: must lie within 0 and maxParticles (1000), got 2000000000"},
        {"scenes/errors/negative_burst",
         "/Sparks: ParticleSystem.burstCount: must lie within 0 and maxParticles (1000), got -1"},
        {"scenes/errors/speed_spread_beyond_one",
         "/Sparks: ParticleSystem.startSpeedSpread: must lie within 0 and 1 (a share of startSpeed), got "
         "1.500000"},
        {"scenes/errors/negative_end_size",
         "/Sparks: ParticleSystem.endSizeScale: must be 0 or more (a share of startSize), got -0.500000"},
    };
    // Bad values must stop the load with a message that names the object, the field, the allowed
    // range and the value found. The burst limit depends on another field, maxParticles, and the
    // message quotes its value.
    for (const Case& c : cases) {
        EXPECT_TRUE(Testing::LoadFails(c.scene, c.message));
    }
    const AsyncOperation atLimit = SceneManager::LoadSceneAsync("scenes/particles_at_limit");
    // A frame of zero length lets the load finish without moving time on. This scene must be
    // accepted, and the error text is printed if it is not.
    RunFrame(0.0f);
    EXPECT_TRUE(atLimit.succeeded()) << atLimit.error();
}

}  // namespace
}  // namespace Engine
