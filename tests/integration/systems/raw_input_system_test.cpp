/*
 * Feeds pointer and touch input into the engine and checks the RawInputComp that RawInputSystem
 * writes from it. A test queues input through InputFeed, runs a frame and then reads the component
 * through Snapshot, in that order, because the system takes the input in during the frame. The
 * scene's panel and camera serve the questions of whether the pointer is over a widget and where
 * its ray goes in the world.
 */
#include "integration/systems/raw_input_system.h"

#include "ecs/world/debug_name_comp.h"
#include "ecs/world/filter.h"
#include "engine/input/application.h"
#include "engine/input/input_feed.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/scene_object.h"
#include "integration/components/raw_input_comp.h"
#include "integration/components/transform_comp.h"
#include "tests/integration/support/integration_test.h"
#include "tests/integration/support/probe_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

using Zelto::Components::RawInputComp;

/// The pointer scene: a main camera at the origin looking along +z, and a screen canvas whose panel
/// covers the lower half of the 540 x 960 screen.
class RawInputSystemTest : public IntegrationTest {
  protected:
    void SetUp() override {
        TestLevelController::addSystems = [this](TestLevelController& level) {
            // The system manager owns the system; the fixture keeps a plain pointer to switch it
            // off, valid as long as this level lives.
            rawInput_ =
                &level.systemManager().AddSystem(std::make_unique<Zelto::Systems::RawInputSystem>(), 0);
        };
        Load("scenes/pointer");
    }

    [[nodiscard]] static RawInputComp& Snapshot() {
        auto& inputs = World().GetFilter<Ecs::Filter<RawInputComp>>();
        // Index 0 needs at least one matching entity, and the first test below checks that there
        // is exactly one. The reference is to the live component, so its values change with the
        // next frame.
        return inputs.Get1(0);
    }

    Zelto::Systems::RawInputSystem* rawInput_ = nullptr;
};

TEST_F(RawInputSystemTest, OneUnnamedEntityCarriesTheSnapshot) {
    auto& inputs = World().GetFilter<Ecs::Filter<RawInputComp>>();
    ASSERT_EQ(inputs.NumberOfEntities(), 1);
    const Ecs::Entity entity = inputs.GetEntity(0);
    EXPECT_EQ(entity.GetComponent<ZeltoEcsIntegration::DebugNameComp>().name, "RawInput");
    EXPECT_FALSE(entity.HasComponent<Components::TransformComp>());
}

/// One frame of pointer input and the snapshot it leaves.
struct PointerFrame {
    // Left empty for a frame without new input, in which the pointer keeps the state it had.
    std::function<void()> feed;
    bool isFingerDown;
    bool isFingerDownThisFrame;
    bool isFingerUpThisFrame;
};

struct PointerCase {
    const char* name;
    std::vector<PointerFrame> frames;
};

/// Names the case in test listings.
void PrintTo(const PointerCase& c, std::ostream* out) {
    *out << c.name;
}

class PointerTableTest : public RawInputSystemTest, public ::testing::WithParamInterface<PointerCase> {};

// Outside the panel, which ends at y = 480. Screen y grows upwards here, so the points at y = 200
// in other tests lie on the panel.
const Engine::Vector2 Above{270.0f, 800.0f};

TEST_P(PointerTableTest, FlagsFollowThePointer) {
    int frame = 0;
    for (const PointerFrame& step : GetParam().frames) {
        SCOPED_TRACE("frame " + std::to_string(frame++));
        if (step.feed) {
            step.feed();
        }
        driver_.RunFrame();
        // Read after the frame has run, so that it shows the input fed just before.
        const RawInputComp& input = Snapshot();
        EXPECT_EQ(input.isFingerDown, step.isFingerDown);
        EXPECT_EQ(input.isFingerDownThisFrame, step.isFingerDownThisFrame);
        EXPECT_EQ(input.isFingerUpThisFrame, step.isFingerUpThisFrame);
    }
}

// A tap that goes down and up within one frame leaves nothing but the release flag, so code
// waiting for isFingerDownThisFrame misses it. A longer press raises that flag in its first frame
// alone: holding and moving keep isFingerDown, and the release flag lasts one frame too.
INSTANTIATE_TEST_SUITE_P(
    Pointer, PointerTableTest,
    ::testing::Values(PointerCase{"TapInOneFrameIsARelease",
                                  {{[] { Engine::InputFeed::Tap(Above); }, false, false, true},
                                   {{}, false, false, false}}},
                      PointerCase{"HeldForThreeFramesThenReleased",
                                  {{[] { Engine::InputFeed::PointerDown(Above); }, true, true, false},
                                   {{}, true, false, false},
                                   {[] {
                                        Engine::InputFeed::PointerMove({300.0f, 800.0f});
                                    },
                                    true, false, false},
                                   {[] { Engine::InputFeed::PointerUp(Above); }, false, false, true},
                                   {{}, false, false, false}}}),
    [](const ::testing::TestParamInfo<PointerCase>& info) { return std::string(info.param.name); });

TEST_F(RawInputSystemTest, ThePositionIsThePointersInScreenPixels) {
    Engine::InputFeed::PointerMove({120.0f, 340.0f});
    driver_.RunFrame();
    // The pixels arrive unscaled, and z is filled with 0 because the snapshot stores a three-part
    // vector.
    EXPECT_EQ(Snapshot().mouseScreenPos, (Engine::Vector3{120.0f, 340.0f, 0.0f}));
}

TEST_F(RawInputSystemTest, OverAWidgetIsTestedEveryFrame) {
    Engine::InputFeed::PointerDown({270.0f, 200.0f});
    driver_.RunFrame();
    EXPECT_TRUE(Snapshot().isOnUI) << "down over the panel";
    // The NoUI queries combine a flag with isOnUI: the finger did go down in this frame, but over
    // the panel.
    EXPECT_FALSE(Snapshot().isFingerDownThisFrameNoUI());
    Engine::InputFeed::PointerMove(Above);
    driver_.RunFrame();
    EXPECT_FALSE(Snapshot().isOnUI) << "still held, moved off it";
    // The press began on the panel and counts as off it now, so the query goes by where the
    // pointer is and not by where it went down.
    EXPECT_TRUE(Snapshot().isFingerDownNoUI());
}

TEST_F(RawInputSystemTest, OnAPhoneTheFirstTouchIsAskedAbout) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    // No mouse input is fed, so both flags have to come from the touch, which lies at a point over
    // the panel.
    Engine::InputFeed::TouchDown(0, {270.0f, 200.0f});
    driver_.RunFrame();
    EXPECT_TRUE(Snapshot().isFingerDown);
    EXPECT_TRUE(Snapshot().isOnUI);
}

TEST_F(RawInputSystemTest, WithoutAnEventSystemNothingIsOverAWidget) {
    // The pointer goes down over the panel as before. Without the event system the widget question
    // is answered with no, while the press itself is still read.
    Object("/EventSystem")->SetActive(false);
    Engine::InputFeed::PointerDown({270.0f, 200.0f});
    driver_.RunFrame();
    EXPECT_TRUE(Snapshot().isFingerDown);
    EXPECT_FALSE(Snapshot().isOnUI);
}

TEST_F(RawInputSystemTest, SwitchedOffTheSnapshotKeepsItsLastValues) {
    Engine::InputFeed::PointerDown(Above);
    driver_.RunFrame();
    // An inactive system stops writing the component and does not clear it. The release fed next
    // is never taken in, so readers go on seeing a press that looks new in every frame.
    rawInput_->active = false;
    Engine::InputFeed::PointerUp(Above);
    driver_.RunFrames(2);
    EXPECT_TRUE(Snapshot().isFingerDown);
    EXPECT_TRUE(Snapshot().isFingerDownThisFrame) << "a per-frame flag stays too";
    EXPECT_FALSE(Snapshot().isFingerUpThisFrame);
}

TEST_F(RawInputSystemTest, TheInputRayGoesFromTheMainCameraThroughThePointer) {
    // The middle of the 540 x 960 screen, so the ray runs along the camera's forward axis from the
    // origin and crosses z = 10 at (0, 0, 10).
    Engine::InputFeed::PointerMove({270.0f, 480.0f});
    driver_.RunFrame();
    const RawInputComp& input = Snapshot();
    EXPECT_NEAR(input.InputRay().direction.z, 1.0f, 1.0e-5f);
    const Engine::Vector3 ahead = input.InputRayAtZ(10.0f);
    EXPECT_NEAR(ahead.x, 0.0f, 1.0e-4f);
    EXPECT_NEAR(ahead.y, 0.0f, 1.0e-4f);
    EXPECT_FLOAT_EQ(ahead.z, 10.0f);
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration::Testing
