#pragma once

#include "engine/core/ref.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

#include <concepts>
#include <limits>
#include <ranges>
#include <span>

namespace ZeltoLib::Math {

namespace detail {

template <class R>
struct IsBehaviourRef : std::false_type {};
template <std::derived_from<Engine::Behaviour> T>
struct IsBehaviourRef<Engine::Ref<T>> : std::true_type {};

}  // namespace detail

/// 3D geometry on the engine's vectors and rays, in 32-bit floats. Nothing is validated: a ray
/// parallel to the chosen plane gives non-finite components, a line whose ends coincide undefined ones.
class Vec3Math {
  public:
    Vec3Math() = delete;

    /// Where the ray's line crosses the plane of height y, ahead of the origin or behind it:
    /// origin + direction * ((origin.y - y) / -direction.y).
    static Engine::Vector3 RayToPointAtY(const Engine::Ray& ray, float y) noexcept;
    static Engine::Vector3 RayToPointAtZ(const Engine::Ray& ray, float z) noexcept;
    static Engine::Vector3 RayToPointAtX(const Engine::Ray& ray, float x) noexcept;

    /// Whether `targetPos` lies ahead of `pos` and inside a cone about `forwardNormalized` (unit length)
    /// of half angle `visionHalfAngleDeg`, whose tip lies `visionStartWidth` behind `pos`, so that it
    /// is already that wide there. A target on the cone's edge is outside.
    static bool IsInsideFieldOfVision(Engine::Vector3 pos, Engine::Vector3 forwardNormalized,
                                      Engine::Vector3 targetPos, float visionHalfAngleDeg,
                                      float visionStartWidth) noexcept;

    /// The cubic Bezier point at t (not clamped); the handles are the inner control points.
    static Engine::Vector3 CalculateBezier(Engine::Vector3 startPos, Engine::Vector3 startPosHandle,
                                           Engine::Vector3 endPos, Engine::Vector3 endPosHandle,
                                           float t) noexcept;

    /// The closest point on the infinite line through the two points.
    static Engine::Vector3 GetClosestPointOnLine(Engine::Vector3 point, Engine::Vector3 lineP1,
                                                 Engine::Vector3 lineP2) noexcept;
    /// The closest point on the segment; an end when the line's closest point is not strictly
    /// between them (the nearer end, lineP2 on a tie); a segment whose ends coincide gives that end.
    static Engine::Vector3 GetClosestPointOnLineSegment(Engine::Vector3 point, Engine::Vector3 lineP1,
                                                        Engine::Vector3 lineP2) noexcept;
    /// The closest point on the polyline and, in `closestPointIdx`, the index of the segment's first
    /// point (the first of equally near segments); (0, 0, 0) and -1 for fewer than two points.
    static Engine::Vector3 GetClosestPointOnPath(Engine::Vector3 point, std::span<const Engine::Vector3> path,
                                                 int& closestPointIdx) noexcept;

    /// A vector orthogonal to `vec`, not normalized, and never zero for a vector that is not zero:
    /// (y, -x, 0) when |z| < |x|, else (0, -z, y).
    static Engine::Vector3 GetOrthogonal(Engine::Vector3 vec) noexcept;

    /// Of a sequence of behaviours, the one whose scene object is nearest to `pos` (the first of
    /// equally near ones); missing for an empty sequence. Every element must be alive.
    template <std::ranges::input_range Range>
    requires detail::IsBehaviourRef<
        std::ranges::range_value_t<Range>>::value static std::ranges::range_value_t<Range>
    FindClosest(Engine::Vector3 pos, const Range& list) {
        std::ranges::range_value_t<Range> closest;
        float best = std::numeric_limits<float>::max();
        for (const auto& element : list) {
            const float distance = (element->transform()->position() - pos).SqrMagnitude();
            if (distance < best) {
                best = distance;
                closest = element;
            }
        }
        return closest;
    }
};

}  // namespace ZeltoLib::Math
