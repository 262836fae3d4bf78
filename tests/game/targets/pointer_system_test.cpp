/*
 * Checks what PointerSystem does when targets fall behind the player: the progress lost, the
 * feedback texts, and which target's marker is shown. Each case marks some targets as done, moves
 * others along z and runs frames over the road scene. The first frame has to produce the whole
 * result, and ten more must leave the progress as it was. The marker flags and the level state are
 * set before that frame, since the system reads both.
 */
#include "game/targets/pointer_system.h"

#include "engine/math/vector3.h"
#include "engine/scene/transform.h"
#include "tests/game/support/targets_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZeltoGame::Systems {
namespace {

/// A target moved along z, relative to the standing character at z = 0.
struct Move {
    const char* root;
    float z;
};

// One row of the table: the set-up to apply, then the values expected after it.
struct MissCase {
    const char* name;
    std::vector<Move> moves;
    /// Targets already done before they are moved (hit by a newspaper).
    std::vector<const char*> done;
    bool levelOver;
    // Progress starts at 2 and a missed target costs 0.5, so three misses leave 0.5.
    float progressAfter;
    // One feedback text is expected for a charged miss and none for a target that was already
    // done.
    int texts;
    /// The one marker shown afterwards.
    const char* shown;
};

class PointerSystemTest : public Testing::TargetsTest, public ::testing::WithParamInterface<MissCase> {
  protected:
    void SetUp() override { Load("scenes/targets_road"); }
};

TEST_P(PointerSystemTest, APassedTargetCostsProgressOnceAndTheMarkerStandsOverTheNearestAhead) {
    const MissCase& c = GetParam();
    // Starting at 2 leaves room for the three charges of the largest case without reaching zero.
    Player().progress = 2.0f;
    // Done targets are flagged before the moves, so the first frame that sees them behind the
    // player already finds them closed.
    for (const char* target : c.done) {
        Marker(target).isHit = true;
    }
    if (c.levelOver) {
        driver_.RunFrame();  // the marker over the house, the nearest ahead
        // Completed only after the marker has been placed: the house then moves behind the player,
        // and its marker staying on shows that nothing is updated or charged any more.
        LevelSystem<PointerSystem>().levelState->levelCompleted = true;
    }
    for (const Move& move : c.moves) {
        const Engine::Ref<Engine::Transform> transform = Object(move.root)->transform();
        const Engine::Vector3 position = transform->position();
        transform->SetPosition({position.x, position.y, move.z});
    }
    driver_.RunFrame();
    EXPECT_EQ(Player().progress, c.progressAfter);
    EXPECT_EQ(FeedbackTexts(), c.texts);
    driver_.RunFrames(10);
    EXPECT_EQ(Player().progress, c.progressAfter) << "charged once only";
    for (const char* target : {"/House", "/Citizen", "/Bottle", "/Obstacle", "/Gate/Button"}) {
        SCOPED_TRACE(target);
        // Compared as text, since two equal literals need not share an address. Going through the
        // five targets also proves that no second marker is left on.
        EXPECT_EQ(Marker(target).pointer->activeSelf(), std::string_view(target) == c.shown);
    }
    EXPECT_EQ(LevelSystem<PointerSystem>().active, !c.levelOver);
}

// The first two rows fix the border: z = 0 counts as passed, 0.01 is still ahead. In the tie both
// targets stand at 5 and the citizen is moved first, yet the house wins, so the order of the moves
// does not decide it.
INSTANTIATE_TEST_SUITE_P(
    Misses, PointerSystemTest,
    ::testing::Values(MissCase{"LevelWithThePlayer", {{"/House", 0.0f}}, {}, false, 1.5f, 1, "/Citizen"},
                      MissCase{"JustAhead", {{"/House", 0.01f}}, {}, false, 2.0f, 0, "/House"},
                      MissCase{"ThreeInOneFrame",
                               {{"/House", 0.0f}, {"/Citizen", -1.0f}, {"/Bottle", -3.0f}},
                               {},
                               false,
                               0.5f,
                               3,
                               "/Obstacle"},
                      MissCase{
                          "HitBeforePassed", {{"/House", -1.0f}}, {"/House"}, false, 2.0f, 0, "/Citizen"},
                      MissCase{"AfterTheLevelIsOver", {{"/House", -1.0f}}, {}, true, 2.0f, 0, "/House"},
                      MissCase{"TiesGoToTheEarlierTarget",
                               {{"/Citizen", 5.0f}, {"/House", 5.0f}},
                               {},
                               false,
                               2.0f,
                               0,
                               "/House"}),
    [](const ::testing::TestParamInfo<MissCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ZeltoGame::Systems
