/*
 * Covers the scene behaviour that holds a path's points both in local and in world space. The
 * local points pass through the object's transform to give the world points, on a reset or when
 * filled from a file. Walking and the closest point search then work on the world points alone.
 */
#include "game/templates/path/path.h"

#include "engine/assets/errors.h"
#include "engine/math/quaternion.h"
#include "tests/game/templates/path/path_test_helpers.h"
#include "tests/game/templates/support/templates_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ZeltoGame::Templates::Path {
namespace {

using Engine::Vector3;
using Engine::Testing::VectorNear;
using ::testing::ElementsAre;
using Testing::WalkerNear;

class PathTestFixture : public ZeltoGame::Templates::Testing::TemplatesTest {};

TEST_F(PathTestFixture, TheResetPathIsTwoPointsThroughTheObjectsTransform) {
    const Engine::Ref<Path> path =
        MakeObject("Path", {0, 1, 0}, Engine::Quaternion::Euler(0, 90, 0), {2, 2, 2})->AddBehaviour<Path>();
    // Set to the opposite of the reset value, so that the check below shows Reset clearing it.
    path->snap = true;
    path->Reset();
    EXPECT_FALSE(path->snap);
    EXPECT_THAT(path->localPositions, ElementsAre(Vector3(1, 0, 0), Vector3(2, 0, 0)));
    ASSERT_EQ(path->worldPositions.size(), 2u);
    // Local (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees about y to (0, 0, -2) and moved up
    // by 1.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 1, -2), path->worldPositions[0], 1e-5f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 1, -4), path->worldPositions[1], 1e-5f);
}

TEST_F(PathTestFixture, ItsOperationsRunOnTheWorldPoints) {
    const Engine::Ref<Path> path = MakeObject("Path", {5, 0, 0})->AddBehaviour<Path>();
    // The local points and the object's offset of 5 disagree with the world points on purpose:
    // using either would change the results below.
    path->localPositions = {{9, 9, 9}, {9, 9, 8}};
    path->worldPositions = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    EXPECT_PRED_FORMAT3(WalkerNear, (PathWalker{0, 0.0f, {0, 0, 0}}), path->GetStartWalker(), 0.0f);
    EXPECT_PRED_FORMAT3(WalkerNear, (PathWalker{1, 2.0f, {3, 0, 0}}), path->GetEndWalker(), 0.0f);
    PathWalker walker = path->GetStartWalker();
    path->Walk(walker, 2.5f);
    EXPECT_PRED_FORMAT3(WalkerNear, (PathWalker{1, 1.5f, {2.5f, 0, 0}}), walker, 1e-6f);
    // Goes on from the walk above: 1.5 brings it back to the point at index 1, and the other 0.5
    // leaves 0.5 on segment 0.
    path->WalkBack(walker, 2.0f);
    EXPECT_PRED_FORMAT3(WalkerNear, (PathWalker{0, 0.5f, {0.5f, 0, 0}}), walker, 1e-6f);
    EXPECT_PRED_FORMAT3(WalkerNear, (PathWalker{1, 1.0f, {2, 0, 0}}), path->GetClosestPointOnPath({2, 5, 0}),
                        1e-6f);
}

TEST_F(PathTestFixture, AFileFillsTheWorldPointsFromTheLocalOnes) {
    const Engine::Ref<Path> path = MakeObject("Path", {0, 0, 10})->AddBehaviour<Path>();
    path->localPositions = {{0, 0, 0}, {0, 0, 1}, {2, 0, 1}};
    // With no world points given, they are made from the local ones, here shifted by 10 along z.
    Path::FillFromFile(*path);
    EXPECT_THAT(path->worldPositions, ElementsAre(Vector3(0, 0, 10), Vector3(0, 0, 11), Vector3(2, 0, 11)));

    // The checks from here on change the same path step by step, so their order matters.
    path->worldPositions = {{1, 1, 1}, {2, 2, 2}};
    EXPECT_THROW(Path::FillFromFile(*path), Engine::ContentError) << "three local points, two world points";
    path->localPositions.clear();
    EXPECT_NO_THROW(Path::FillFromFile(*path)) << "world points alone";
    path->worldPositions = {{1, 1, 1}};
    EXPECT_THROW(Path::FillFromFile(*path), Engine::ContentError) << "one point is no path";
}

}  // namespace
}  // namespace ZeltoGame::Templates::Path
