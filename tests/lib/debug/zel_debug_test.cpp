/*
 * Checks the debug drawing and logging helpers by what they leave behind: line segments in
 * DebugDraw's shared list, messages in a log capture, and a helper object in the kept scene. Draw
 * calls append to that one list, so a test either makes its first call on an empty list or
 * remembers the size before the call. The expected geometry is worked out independently from
 * angles, radii and corner tables, and compared within a small tolerance where rounding can occur.
 */
#include "lib/debug/zel_debug.h"

#include "engine/core/log.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"
#include "lib/math/vec3_math.h"
#include "lib/structures/vector2i.h"
#include "tests/engine/math/math_test_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace ZeltoLib::DebugUtils {

/// Reaches ZelDebug's private helper.
struct ZelDebugTestAccess {
    // The struct stands outside the unnamed namespace because a type declared in there would be a
    // distinct one, and access granted to ZeltoLib::DebugUtils::ZelDebugTestAccess would not apply
    // to it.
    static Engine::Ref<ZelDebug::ZeltoDebugHelper> Helper() { return ZelDebug::Helper(); }
};

namespace {

using Engine::Color;
using Engine::DebugDraw;
using Engine::DebugLine;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Testing::VectorNear;

constexpr float Tolerance = 1e-5f;

// Returns the live list by reference, so its size and elements change with the next draw call.
const std::vector<DebugLine>& Lines() {
    return DebugDraw::lines();
}

float Length(const DebugLine& line) {
    return (line.end - line.start).Magnitude();
}

TEST(ZelDebug, CrossIsThreeAxisLinesCentredOnThePoint) {
    const Vector3 pos{1.0f, 2.0f, 3.0f};
    ZelDebug::DrawCross(pos, 0.25f, Color::black, 1.0f);
    ASSERT_EQ(Lines().size(), 3u);
    // The signs matter: the check below compares directions from start to end, so the second line
    // must run downwards and the third backwards.
    const Vector3 axes[] = {Vector3::right, Vector3::down, Vector3::back};
    for (std::size_t i = 0; i < 3; ++i) {
        const DebugLine& line = Lines()[i];
        // The size argument is the reach to either side of the point, so 0.25 gives lines of
        // length 0.5.
        EXPECT_NEAR(Length(line), 0.5f, Tolerance);
        EXPECT_PRED_FORMAT3(VectorNear, pos, (line.start + line.end) * 0.5f, Tolerance);
        EXPECT_PRED_FORMAT3(VectorNear, axes[i], (line.end - line.start).Normalized(), Tolerance);
        EXPECT_EQ(line.color, Color::black);
        EXPECT_EQ(line.remaining, 1.0f);
    }
    // Duration 0: shown for one frame.
    ZelDebug::DrawCross(pos, 0.25f, Color::black);
    // The list now holds both crosses, and its last line belongs to the second.
    EXPECT_EQ(Lines().back().remaining, 0.0f);
}

TEST(ZelDebug, FieldOfViewFansRaysFromOneSideToTheOther) {
    const Vector3 pos{1.0f, 0.0f, 2.0f};
    ZelDebug::DrawFieldOfView(pos, Vector3::forward, 45.0f, 0.0f, 2.0f, Color::red);
    // The default of 10 steps gives 11 rays, as both border rays are drawn. The angle is measured
    // to either side, so 45 degrees spans 90 in steps of 9, and ray 5 lies at -45 + 5 * 9 = 0,
    // straight ahead.
    ASSERT_EQ(Lines().size(), 11u);
    // Sine and cosine of 45 degrees, the x and z parts of the unit border rays.
    const float side = std::sqrt(0.5f);
    EXPECT_PRED_FORMAT3(VectorNear, pos + Vector3(-side, 0.0f, side) * 2.0f, Lines().front().end, Tolerance);
    EXPECT_PRED_FORMAT3(VectorNear, pos + Vector3(side, 0.0f, side) * 2.0f, Lines().back().end, Tolerance);
    EXPECT_PRED_FORMAT3(VectorNear, pos + Vector3::forward * 2.0f, Lines()[5].end, Tolerance);
    for (const DebugLine& line : Lines()) {
        EXPECT_EQ(line.start, pos);
        EXPECT_NEAR(Length(line), 2.0f, Tolerance);
    }
}

TEST(ZelDebug, FieldOfViewRaysStartOffsetFromAnApexBehindThePoint) {
    const Vector3 pos{0.0f, 0.0f, 5.0f};
    ZelDebug::DrawFieldOfView(pos, Vector3::forward, 90.0f, 1.0f, 3.0f, Color::red, 0.0f, 2);
    ASSERT_EQ(Lines().size(), 3u);
    // The apex is the point moved back by the offset of 1. Rays start 1 from it and run for 3
    // more, so they end at distance 4, and the middle one starts exactly on the point.
    const Vector3 apex{0.0f, 0.0f, 4.0f};
    EXPECT_PRED_FORMAT3(VectorNear, apex + Vector3::left, Lines()[0].start, Tolerance);
    EXPECT_PRED_FORMAT3(VectorNear, apex + Vector3::left * 4.0f, Lines()[0].end, Tolerance);
    EXPECT_PRED_FORMAT3(VectorNear, pos, Lines()[1].start, Tolerance);
    EXPECT_PRED_FORMAT3(VectorNear, apex + Vector3::right * 4.0f, Lines()[2].end, Tolerance);
}

TEST(ZelDebug, ArchTurnsItsFanByTheOffset) {
    const Vector3 pos{0.0f, 1.0f, 0.0f};
    ZelDebug::DrawArch(pos, Vector3::forward, 45.0f, 90.0f, 2.0f, Color::green, 0.0f, 2);
    ASSERT_EQ(Lines().size(), 3u);
    const float side = std::sqrt(0.5f);
    // The middle of the fan is turned by 90 degrees, from forward to right. With 45 degrees to
    // either side and 2 steps, the rays stand at 45, 90 and 135 degrees from forward.
    const Vector3 ends[] = {{side, 0.0f, side}, Vector3::right, {side, 0.0f, -side}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Lines()[i].start, pos);
        EXPECT_PRED_FORMAT3(VectorNear, pos + ends[i] * 2.0f, Lines()[i].end, Tolerance);
    }
}

// A fan of n steps has n + 1 rays, but a count of zero must not leave a single ray, and a negative
// count must also be accepted quietly.
TEST(ZelDebug, FansOfNoStepDrawNothing) {
    for (const int nSteps : {0, -1}) {
        ZelDebug::DrawFieldOfView(Vector3::zero, Vector3::forward, 30.0f, 0.0f, 1.0f, Color::red, 0.0f,
                                  nSteps);
        ZelDebug::DrawArch(Vector3::zero, Vector3::forward, 30.0f, 0.0f, 1.0f, Color::red, 0.0f, nSteps);
    }
    EXPECT_TRUE(Lines().empty());
}

TEST(ZelDebug, CubeDrawsTheTwelveEdgesFaceByFace) {
    ZelDebug::DrawCube(Vector3::zero, Vector3::one, Quaternion::identity, Color::white);
    // Four edges around the top face, four around the bottom face, then the four uprights joining
    // corner k to k + 4.
    const std::pair<int, int> edges[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                         {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    ASSERT_EQ(Lines().size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // Exact comparison is possible because a unit cube at the origin without rotation leaves
        // the local corners unchanged.
        EXPECT_EQ(Lines()[i].start, ZelDebug::CubeLocalPoints[static_cast<std::size_t>(edges[i].first)]);
        EXPECT_EQ(Lines()[i].end, ZelDebug::CubeLocalPoints[static_cast<std::size_t>(edges[i].second)]);
    }
    // Every corner is (+-0.5, +-0.5, +-0.5), and k + 4 lies under k.
    for (std::size_t k = 0; k < 4; ++k) {
        const Vector3 top = ZelDebug::CubeLocalPoints[k];
        EXPECT_EQ(top.y, 0.5f);
        EXPECT_EQ(ZelDebug::CubeLocalPoints[k + 4], Vector3(top.x, -0.5f, top.z));
    }
}

TEST(ZelDebug, CubeIsPlacedTurnedAndSizedAndLeavesItsCornersInTheBuffer) {
    const Vector3 center{1.0f, 2.0f, 3.0f};
    const Quaternion rot = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    ZelDebug::DrawCube(center, {2.0f, 4.0f, 6.0f}, rot, Color::white);
    for (std::size_t k = 0; k < 8; ++k) {
        const Vector3 local = ZelDebug::CubeLocalPoints[k];
        // Size is applied along the cube's own axes before the turn. Corners thus lie at (+-1,
        // +-2, +-3) from the centre and are then rotated. Turning first would stretch the cube
        // along world axes.
        const Vector3 expected = center + rot * Vector3(local.x * 2.0f, local.y * 4.0f, local.z * 6.0f);
        EXPECT_PRED_FORMAT3(VectorNear, expected, ZelDebug::Vec3Buffer()[k], Tolerance);
    }
    // Rotation keeps lengths, so each edge still shows the size of the local axis it follows.
    EXPECT_NEAR(Length(Lines()[0]), 2.0f, Tolerance);  // 0-1 runs along x
    EXPECT_NEAR(Length(Lines()[1]), 6.0f, Tolerance);  // 1-2 along z
    EXPECT_NEAR(Length(Lines()[8]), 4.0f, Tolerance);  // 0-4 along y
}

TEST(ZelDebug, CircleIsAClosedPolygonInItsPlane) {
    struct Case {
        const char* name;
        int nSteps;
        std::size_t lines;
    };
    const Case cases[] = {{"no step", 0, 0}, {"negative", -1, 0}, {"square", 4, 4}, {"default", 30, 30}};
    const Vector3 center{1.0f, -2.0f, 0.5f};
    const Vector3 normal = Vector3(1.0f, 1.0f, 0.0f).Normalized();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases leave their lines in the list. The last case, for example, starts at index
        // 4, after the square.
        const std::size_t before = Lines().size();
        ZelDebug::DrawCircleOnPlane(center, normal, 2.0f, Color::blue, 0.0f, c.nSteps);
        const std::vector<DebugLine> drawn(Lines().begin() + static_cast<std::ptrdiff_t>(before),
                                           Lines().end());
        ASSERT_EQ(drawn.size(), c.lines);
        if (drawn.empty()) {
            // Calling front() or back() on an empty vector is undefined, and there is nothing to
            // compare.
            continue;
        }
        // The polygon starts in the direction GetOrthogonal picks for the normal, scaled to the
        // radius.
        const Vector3 first = center + Math::Vec3Math::GetOrthogonal(normal).Normalized() * 2.0f;
        EXPECT_PRED_FORMAT3(VectorNear, first, drawn.front().start, Tolerance);
        // Compared exactly: the last segment has to end on the very first point, with no gap from
        // rounding.
        EXPECT_EQ(drawn.back().end, drawn.front().start);
        // A side of a regular n-gon in a circle of radius r is 2 * r * sin(pi / n). For the square
        // this is 4 * sin(45 degrees), about 2.83.
        const float chord = 2.0f * 2.0f * std::sin(3.14159265f / static_cast<float>(c.nSteps));
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const DebugLine& line = drawn[i];
            EXPECT_NEAR((line.start - center).Magnitude(), 2.0f, Tolerance);
            EXPECT_NEAR(Vector3::Dot(line.start - center, normal), 0.0f, Tolerance);
            EXPECT_NEAR(Length(line), chord, Tolerance);
            if (i > 0) {
                EXPECT_EQ(line.start, drawn[i - 1].end);
            }
        }
    }
}

TEST(ZelDebug, SphereIsTheCirclesOnXYThenXZThenYZ) {
    const Vector3 center{0.0f, 1.0f, 2.0f};
    ZelDebug::DrawSphere(center, 1.0f, Color::yellow);
    ASSERT_EQ(Lines().size(), 45u);
    // Which coordinate stays that of the centre on each circle.
    const int flat[] = {2, 1, 0};
    for (std::size_t circle = 0; circle < 3; ++circle) {
        for (std::size_t i = circle * 15; i < (circle + 1) * 15; ++i) {
            EXPECT_NEAR(Lines()[i].start[flat[circle]], center[flat[circle]], Tolerance) << "line " << i;
        }
    }
}

// Flags are written with a capital letter, and a call without arguments still logs one message, an
// empty one.
TEST(ZelDebug, LogJoinsTheArgumentTextsWithCommas) {
    struct Case {
        const char* name;
        void (*log)();
        const char* line;
    };
    const Case cases[] = {
        {"numbers", [] { ZelDebug::Log(1, 2.5); }, "1, 2.5"},
        {"floats and texts", [] { ZelDebug::Log(0.1f, "hit", std::string("house"), 'x'); },
         "0.1, hit, house, x"},
        {"flags and text forms", [] { ZelDebug::Log(true, false, DataStructures::Vector2i(3, -4)); },
         "True, False, (3,-4)"},
        {"one", [] { ZelDebug::Log(-7); }, "-7"},
        {"none", [] { ZelDebug::Log(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case and before the call, so that it holds the message of this
        // case alone.
        const Engine::LogCapture capture;
        c.log();
        EXPECT_THAT(capture.Messages(Engine::LogLevel::Information), ::testing::ElementsAre(c.line));
    }
}

}  // namespace
// The separator follows every name, the last included, so the text ends in a comma and a space.
// Bit 31 has no name but still adds its separator.
TEST(ZelDebug, LayerMaskTextNamesEachSetLayerFollowedByAComma) {
    struct Case {
        const char* name;
        std::uint32_t mask;
        const char* text;
    };
    const Case cases[] = {
        {"empty", 0u, ""},
        {"layers 0 and 4", (1u << 0) | (1u << 4), "Default, Water, "},
        {"an unnamed layer gives an empty name", (1u << 5) | (1u << 31), "UI, , "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZelDebug::LayerMaskToString(c.mask), c.text);
    }
    const Engine::LogCapture capture;
    ZelDebug::LogLayerMask(1u << 0);
    EXPECT_THAT(capture.Messages(Engine::LogLevel::Information), ::testing::ElementsAre("Default, "));
}

TEST(ZelDebug, TheHelperLivesOnItsOwnKeptObjectAndIsMadeAgainOnceDestroyed) {
    const Engine::Ref<ZelDebug::ZeltoDebugHelper> helper = ZelDebugTestAccess::Helper();
    ASSERT_TRUE(helper);
    // Taken while the helper is alive, since the object is needed afterwards to destroy it and to
    // compare.
    const Engine::Ref<Engine::SceneObject> object = helper->sceneObject();
    EXPECT_EQ(object->name(), "Zelto Debug Helper");
    EXPECT_EQ(object->scene(), Engine::SceneGraph::KeptScene()) << "kept across scene loads";
    // Room for the texts is reserved when the helper is made, before one is added.
    EXPECT_EQ(helper->textInfos.capacity(), ZelDebug::ZeltoDebugHelper::TextInfoCapacity);
    EXPECT_EQ(ZelDebugTestAccess::Helper(), helper) << "one helper while it lives";

    // Takes effect at once, so the next Helper() call finds the old helper gone and has to build
    // another on a new object.
    Engine::DestroyImmediate(object);
    const Engine::Ref<ZelDebug::ZeltoDebugHelper> again = ZelDebugTestAccess::Helper();
    ASSERT_TRUE(again);
    EXPECT_NE(again->sceneObject(), object);
    EXPECT_EQ(again->sceneObject()->name(), "Zelto Debug Helper");
}

}  // namespace ZeltoLib::DebugUtils
