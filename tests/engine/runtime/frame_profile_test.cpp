/*
 * Checks the per-frame timing figures in two ways: with hand-fed durations whose median and
 * maximum are known, and with real calls of RunFrame. A section is looked up by key, durations are
 * added to it, and EndFrame closes the frame for all sections at once. The profile is reached
 * through static functions, so its state outlives a single test; the fixture therefore starts it
 * before each test and stops it afterwards.
 */
#include "engine/runtime/frame_profile.h"

#include "engine/runtime/frame_loop.h"
#include "engine/runtime/frame_plan.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/scene/recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace Engine {
namespace {

using std::chrono::microseconds;

class FrameProfileTest : public ::testing::Test {
  public:
    ~FrameProfileTest() override { FrameProfile::Stop(); }

  protected:
    FrameProfileTest() { FrameProfile::Start(); }
};

TEST_F(FrameProfileTest, ReportsTheMedianAndMaximumOfEachFramesTotal) {
    // Each frame: the parts timed in it, in microseconds.
    const struct {
        const char* key;
        std::vector<std::vector<int>> frames;
        // The median is an entry that really occurred: frames of 4, 1, 3 and 2 ms sort to 1, 2, 3,
        // 4, and the lower of the two middle ones, 2.0, is expected, not 2.5.
        double median;
        double maximum;
    } cases[] = {
        {"never busy", {{}, {}, {}}, 0.0, 0.0},
        {"odd count", {{1000}, {3000}, {2000}}, 2.0, 3.0},
        {"even count, the lower middle", {{4000}, {1000}, {3000}, {2000}}, 2.0, 4.0},
        {"parts of a frame add up", {{250, 250}, {100}, {700, 300, 1000}}, 0.5, 2.0},
        {"idle frames count", {{}, {}, {9000}}, 0.0, 9.0},
        {"one long frame", {{123456}}, 123.456, 123.456},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.key);
        FrameProfile::Start();
        const int section = FrameProfile::Section(each.key);
        for (const std::vector<int>& parts : each.frames) {
            for (const int part : parts) {
                FrameProfile::Add(section, microseconds(part));
            }
            // Closes the frame even when no part was added, so an empty list still counts as a
            // frame of 0 ms.
            FrameProfile::EndFrame();
        }
        const FrameProfile::Figures figures = FrameProfile::Of(each.key);
        EXPECT_EQ(figures.frames, static_cast<int>(each.frames.size()));
        // The median may be off by one percent, the maximum must match. Where the expected median
        // is 0 the tolerance is 0 too, so idle sections must give exactly 0.
        EXPECT_NEAR(figures.medianMilliseconds, each.median, each.median * 0.01);
        EXPECT_DOUBLE_EQ(figures.maximumMilliseconds, each.maximum);
    }
}

TEST_F(FrameProfileTest, ASectionFirstTimedLateCountsTheFramesBeforeAsIdle) {
    FrameProfile::EndFrame();
    FrameProfile::EndFrame();
    // Two frames are already closed, so the section's totals are 0, 0 and 5 ms: median 0, maximum
    // 5.
    const int late = FrameProfile::Section("late");
    FrameProfile::Add(late, microseconds(5000));
    FrameProfile::EndFrame();
    EXPECT_EQ(FrameProfile::Of("late").frames, 3);
    EXPECT_DOUBLE_EQ(FrameProfile::Of("late").medianMilliseconds, 0.0);
    EXPECT_DOUBLE_EQ(FrameProfile::Of("late").maximumMilliseconds, 5.0);
    // Start begins the figures again; the section stays.
    FrameProfile::Start();
    EXPECT_EQ(FrameProfile::Of("late").frames, 0);
    EXPECT_DOUBLE_EQ(FrameProfile::Of("late").maximumMilliseconds, 0.0);
    EXPECT_THAT(FrameProfile::Keys(), ::testing::Contains("late"));
}

TEST_F(FrameProfileTest, RunFrameTimesTheFrameEveryStageAndEveryStepOnlyWhileRunning) {
    SceneObject::Create("Root")->AddBehaviour<Testing::Recorder>("r");
    RunFrame(0.04f);  // two fixed steps
    RunFrame(0.0f);
    EXPECT_EQ(FrameProfile::frames(), 2);
    std::vector<std::string> expected = {std::string(FrameProfile::FrameKey)};
    for (const FramePlan::Stage& stage : FramePlan::OfInstalledModules().stages) {
        expected.emplace_back(ToString(stage.stage));
        for (const FramePlan::Step& step : stage.steps) {
            expected.push_back(FrameProfile::Key(stage.stage, step.module + ": " + step.name));
        }
    }
    // Sections outlive Start, so keys of earlier tests may still be listed; hence Contains and not
    // an exact comparison.
    const std::vector<std::string> keys = FrameProfile::Keys();
    for (const std::string& key : expected) {
        EXPECT_THAT(keys, ::testing::Contains(key));
        // Figures count frames, not calls: the first frame takes two fixed steps and the second
        // has no time for one, yet each key shows 2.
        EXPECT_EQ(FrameProfile::Of(key).frames, 2) << key;
    }

    FrameProfile::Stop();
    RunFrame(0.04f);
    EXPECT_EQ(FrameProfile::frames(), 2);
    EXPECT_FALSE(FrameProfile::running());
}

}  // namespace
}  // namespace Engine
