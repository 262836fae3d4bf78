#pragma once

#include "engine/math/vector3.h"

#include <span>

namespace ZeltoGame::Templates::Spline {

/// Arithmetic on one cubic Bezier curve held as four consecutive points of an array: P0 =
/// points[startIdx], the handles P1 and P2, and P3. The parameter t runs from 0 (P0) to 1 (P3). The
/// spline keeps all its curves in one such array (curve k starts at 3k). Single precision throughout;
/// the four points from `startIdx` must exist.
class BezierMath {
  public:
    BezierMath() = delete;

    /// The iteration limit the spline gives GetTValueAtDistance.
    static constexpr int MaxIterationNumber = 32;
    /// The error the spline gives GetTValueAtDistance.
    static constexpr float DefaultTargetError = 0.001f;

    /// B(t), t clamped to [0, 1] first.
    static Engine::Vector3 GetPoint(std::span<const Engine::Vector3> points, int startPointIdx,
                                    float t) noexcept;

    /// The arc length between two parameters: composite Simpson's rule with 20 intervals on the speed
    /// |B'(t)|. Negative when `tEnd` lies below `tStart`; the parameters are not clamped, so the
    /// curve's polynomial is measured beyond its ends too.
    static float GetLengthSimpsons(std::span<const Engine::Vector3> points, int startIdx, float tStart,
                                   float tEnd) noexcept;

    /// Cuts the curve of points[0] to points[3] (always the first four) at t = 0.5 by de Casteljau's
    /// construction: `leftResultBuffer` gets P0 to the middle point, `rightResultBuffer` the middle
    /// point to P3. Both buffers hold at least four points.
    static void Split(std::span<const Engine::Vector3> points, std::span<Engine::Vector3> leftResultBuffer,
                      std::span<Engine::Vector3> rightResultBuffer);

    /// The parameter at which the arc length from t = 0 is `distance`, by Newton's method from the
    /// estimate distance / totalLength (`totalLength`, the curve's whole length, serves only for that
    /// estimate): at most `nMaxIterations` steps, stopping before a step smaller than `error`. Not
    /// clamped: a distance outside the curve gives a parameter outside [0, 1]. Where the curve stands
    /// still (zero speed at an estimate, a curve of length 0) the search stops at the estimate it has
    /// instead of dividing by zero.
    static float GetTValueAtDistance(std::span<const Engine::Vector3> points, int startIdx, float distance,
                                     float totalLength, int nMaxIterations, float error) noexcept;

    /// GetPoint at the parameter GetTValueAtDistance gives for the same arguments (clamped there).
    static Engine::Vector3 GetPositionAtDistance(std::span<const Engine::Vector3> points, int startIdx,
                                                 float distance, float totalLength, int maxIterations,
                                                 float error) noexcept;

  private:
    /// B'(t) = 3(P1 - P0) + 6t(P0 - 2P1 + P2) - 3t²(P0 - 3P1 + 3P2 - P3); t is not clamped.
    static Engine::Vector3 DeCasteljausAlgorithmDerivative(std::span<const Engine::Vector3> points,
                                                           int startIdx, float t) noexcept;
    /// |B'(t)|, the speed that the arc length integrates.
    static float GetArcLengthIntegrand(std::span<const Engine::Vector3> points, int startIdx,
                                       float t) noexcept;
};

}  // namespace ZeltoGame::Templates::Spline
