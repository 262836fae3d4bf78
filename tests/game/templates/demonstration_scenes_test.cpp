/*
 * Plays the template scenes for five seconds with the project's own assets and expects a silent
 * log. The gizmo check at the end keeps a scene that does nothing from passing.
 */
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "tests/game/templates/support/templates_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZeltoGame::Templates {
namespace {

class DemonstrationScenesTest : public Testing::TemplatesTest,
                                public ::testing::WithParamInterface<std::string> {};

TEST_P(DemonstrationScenesTest, RunsFiveSecondsWithoutAnError) {
    UseProjectAssets();
    // Every behaviour of these scenes shows itself in the gizmo pass.
    Engine::Graphics::SetDrawGizmos(true);
    // Captures from before Load, so messages written while loading count as well.
    Engine::LogCapture log;
    Load("scenes/templates/" + GetParam());
    // The number of frames follows from the driver's frame time: at 0.02 s it would be 250.
    driver_.RunFrames(static_cast<int>(5.0f / driver_.frameTime()));
    // Comparing with an empty list, rather than asking for a count, prints the unexpected messages
    // when it fails.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning), std::vector<std::string>{});
    EXPECT_EQ(log.Messages(Engine::LogLevel::Information), std::vector<std::string>{});
    EXPECT_FALSE(Engine::Graphics::lastFrame().gizmos.empty());
}

// The scene names also serve as test names, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Templates, DemonstrationScenesTest,
                         ::testing::Values("periodic_movement", "path_test", "spline_walker_test"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace ZeltoGame::Templates
