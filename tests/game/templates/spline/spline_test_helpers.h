#pragma once

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/scene_object.h"
#include "game/templates/spline/bezier_spline.h"
#include "game/templates/spline/spline_walker.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/game/templates/support/templates_test.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace ZeltoGame::Templates::Spline {

inline void PrintTo(const SplineWalker& w, std::ostream* os) {
    *os << "{curve " << w.currentCurveIdx << ", distance " << w.currentDistance << ", pos "
        << ::testing::PrintToString(w.currentPos) << ", t " << w.t << "}";
}

namespace Testing {

/// For EXPECT_PRED_FORMAT3: the same curve, and distance, position and t each within `tolerance`.
inline ::testing::AssertionResult WalkerNear(const char* expectedText, const char* actualText, const char*,
                                             const SplineWalker& expected, const SplineWalker& actual,
                                             float tolerance) {
    const bool near = expected.currentCurveIdx == actual.currentCurveIdx &&
                      std::abs(expected.currentDistance - actual.currentDistance) <= tolerance &&
                      (expected.currentPos - actual.currentPos).Magnitude() <= tolerance &&
                      std::abs(expected.t - actual.t) <= tolerance;
    if (near) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actualText << " is " << ::testing::PrintToString(actual) << ", expected " << expectedText
           << " = " << ::testing::PrintToString(expected) << " within " << tolerance;
}

/// n straight curves of length 3 along +x from the origin, evenly spaced handles: arc lengths are exact.
inline std::vector<Engine::Vector3> StraightPoints(int curves) {
    std::vector<Engine::Vector3> points;
    for (int i = 0; i <= 3 * curves; ++i) {
        points.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    }
    return points;
}

class SplineTest : public ZeltoGame::Templates::Testing::TemplatesTest {
  protected:
    /// A spline with these points (lengths measured as a scene file without them gets them), on an
    /// object at that pose; it wakes, so its sample table is built.
    static Engine::Ref<BezierSpline> MakeSpline(std::vector<Engine::Vector3> points,
                                                Engine::Vector3 position = {},
                                                Engine::Quaternion rotation = Engine::Quaternion::identity,
                                                Engine::Vector3 scale = Engine::Vector3::one) {
        const Engine::Ref<Engine::SceneObject> object =
            MakeObject("Spline", position, rotation, scale, false);
        const Engine::Ref<BezierSpline> spline = object->AddBehaviour<BezierSpline>();
        spline->points = std::move(points);
        BezierSpline::FillFromFile(*spline);
        object->SetActive(true);
        return spline;
    }
};

}  // namespace Testing
}  // namespace ZeltoGame::Templates::Spline
