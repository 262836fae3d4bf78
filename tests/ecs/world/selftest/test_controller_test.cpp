/*
 * Adds the controller behaviour to a scene object and reads from the log which scenarios it ran,
 * in which order, and that none reported an error.
 */
#include "ecs/world/selftest/test_controller.h"

#include "engine/core/log.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "tests/support/test_resets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Initialising this constant registers the engine reset; its value is not read.
const bool registered = Zelto::TestSupport::ResetBeforeEachTest([] { Engine::ResetForTests(); });

TEST(TestController, RunsTheFourScenariosWhenCreatedAndLogsOneLineEach) {
    // The capture has to exist first, since adding the behaviour runs the scenarios without a
    // frame being stepped.
    Engine::LogCapture log;
    const auto runner = Engine::SceneObject::Create("Self tests");
    runner->AddBehaviour<TestController>();
    EXPECT_THAT(log.Messages(Engine::LogLevel::Information),
                testing::ElementsAre(testing::MatchesRegex("EntityOperationsTest completed in [0-9]+ ms"),
                                     testing::MatchesRegex("FilterValueTest completed in [0-9]+ ms"),
                                     testing::MatchesRegex("FilterEventsTest completed in [0-9]+ ms"),
                                     testing::MatchesRegex("BitMaskTest completed in [0-9]+ ms")));
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
}

}  // namespace
