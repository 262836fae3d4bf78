/*
 * Checks that the driver steps a loaded level by its own frame time and that a load which fails
 * changes nothing. Engine time and the current level are shared by all drivers, so the tests
 * compare against values taken beforehand.
 */
#include "integration/testing/headless_driver.h"

#include "engine/core/time.h"
#include "integration/testing/scene_load_error.h"
#include "tests/integration/support/integration_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace Zelto::ZeltoEcsIntegration::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class HeadlessDriverTest : public IntegrationTest {};

TEST_F(HeadlessDriverTest, LoadsALevelAndRunsFramesOfItsFrameTime) {
    HeadlessDriver frames(0.05f);
    frames.LoadScene("scenes/empty_level");
    ASSERT_TRUE(HeadlessDriver::Level<TestLevelController>());
    EXPECT_EQ(frames.framesRun(), 0);
    // The clock need not be at zero here, so the test measures the difference: 3 frames of 0.05
    // give 0.15.
    const float start = Engine::Time::time();

    std::vector<int> fed;
    frames.RunFrames(3, [&fed](int frame) { fed.push_back(frame); });

    EXPECT_THAT(fed, ElementsAre(0, 1, 2));
    EXPECT_EQ(frames.framesRun(), 3);
    EXPECT_FLOAT_EQ(Engine::Time::time() - start, 0.15f);
}

TEST_F(HeadlessDriverTest, AFailedLoadSaysWhyAndLeavesTheLevelRunning) {
    driver_.LoadScene("scenes/empty_level");
    const Engine::Ref<EasyLevelController> level = HeadlessDriver::Level();
    try {
        driver_.LoadScene("scenes/no_such_level");
        // Reached when no exception came; without it a load that wrongly succeeded would skip the
        // catch block unnoticed.
        FAIL() << "the load went through";
    } catch (const SceneLoadError& error) {
        EXPECT_THAT(error.what(), HasSubstr("scenes/no_such_level"));
    }
    // The same reference as before, so the failed load neither replaced nor ended the level.
    EXPECT_EQ(HeadlessDriver::Level(), level);
}

}  // namespace
}  // namespace Zelto::ZeltoEcsIntegration::Testing
