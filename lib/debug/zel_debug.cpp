/*
 * Draws wire shapes by splitting them into DebugDraw::Line calls, and also writes log lines and
 * keeps one helper object. The two fan shapes share FanAngle and TurnedAboutUp, while the circles
 * and the sphere all end in DrawCircleOnPlane. DrawCube leaves its corners in a static buffer that
 * Vec3Buffer exposes, so each cube overwrites the points of the one before.
 */
#include "lib/debug/zel_debug.h"

#include "engine/core/log.h"
#include "engine/math/matrix4x4.h"
#include "engine/physics/physics.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene_object.h"
#include "lib/math/vec3_math.h"

#include <cstddef>

namespace ZeltoLib::DebugUtils {
namespace {

using Engine::Color;
using Engine::DebugDraw;
using Engine::Quaternion;
using Engine::Vector3;

std::array<Vector3, ZelDebug::Vec3BufferSize>& Buffer() noexcept {
    static std::array<Vector3, ZelDebug::Vec3BufferSize> buffer{};
    return buffer;
}

/// The direction `forward` turned by `angle` degrees about the world's vertical axis, normalized.
Vector3 TurnedAboutUp(Vector3 forward, float angle) {
    // A vertical `forward` is unchanged by this turn, so every ray of its fan falls on the same
    // line.
    return (Quaternion::AngleAxis(angle, Vector3::up) * forward).Normalized();
}

/// Angle i of a fan of nSteps + 1 rays spread evenly over [centre - halfAngle, centre + halfAngle].
float FanAngle(float centre, float halfAngle, int nSteps, int i) {
    // With centre 0, halfAngle 30 and 4 steps, i from 0 to 4 gives -30, -15, 0, 15 and 30. nSteps
    // must not be 0.
    return centre + 2.0f * halfAngle / static_cast<float>(nSteps) * static_cast<float>(i) - halfAngle;
}

}  // namespace

namespace detail {

void WriteLogLine(std::initializer_list<std::string> texts) {
    std::string line;
    for (const std::string& text : texts) {
        // Compares addresses, not contents, so a first text that is empty or repeated later is
        // still told apart: "a", "", "b" gives "a, , b".
        if (&text != texts.begin()) {
            line += ", ";
        }
        line += text;
    }
    Engine::Log::Info(line);
}

}  // namespace detail

// The reference is to the live buffer, not a snapshot: copy the points to keep them past the next
// DrawCube.
const std::array<Vector3, ZelDebug::Vec3BufferSize>& ZelDebug::Vec3Buffer() noexcept {
    return Buffer();
}

// `radius` is the reach to either side of `pos`, so each of the three lines is twice that long.
void ZelDebug::DrawCross(Vector3 pos, float radius, Color color, float duration) {
    DebugDraw::Line(pos + Vector3::left * radius, pos + Vector3::right * radius, color, duration);
    DebugDraw::Line(pos + Vector3::up * radius, pos + Vector3::down * radius, color, duration);
    DebugDraw::Line(pos + Vector3::forward * radius, pos + Vector3::back * radius, color, duration);
}

void ZelDebug::DrawFieldOfView(Vector3 pos, Vector3 forwardNormalized, float visionHalfAngleDeg, float offset,
                               float range, Color color, float duration, int nSteps) {
    // A fan needs one step at least: 0 would divide the spread by zero.
    if (nSteps < 1) {
        return;
    }
    // The rays fan out from a point `offset` behind `pos` but are drawn only from `offset`
    // onwards. A ray straight ahead therefore starts exactly at `pos`, and the others start on an
    // arc through it.
    const Vector3 apex = pos - forwardNormalized * offset;
    for (int i = 0; i <= nSteps; ++i) {
        const Vector3 d = TurnedAboutUp(forwardNormalized, FanAngle(0.0f, visionHalfAngleDeg, nSteps, i));
        DebugDraw::Line(apex + d * offset, apex + d * (offset + range), color, duration);
    }
}

void ZelDebug::DrawArch(Vector3 pos, Vector3 forwardNormalized, float halfAngle, float angleOffset,
                        float range, Color color, float duration, int nSteps) {
    if (nSteps < 1) {
        return;
    }
    // Both ends are included, so nSteps + 1 rays are drawn. `angleOffset` turns the whole fan: 90
    // with a halfAngle of 30 covers 60 to 120 degrees.
    for (int i = 0; i <= nSteps; ++i) {
        const Vector3 d = TurnedAboutUp(forwardNormalized, FanAngle(angleOffset, halfAngle, nSteps, i));
        DebugDraw::Line(pos, pos + d * range, color, duration);
    }
}

void ZelDebug::DrawCube(Vector3 center, Vector3 size, Quaternion rot, Color color, float duration) {
    const Engine::Matrix4x4 m = Engine::Matrix4x4::TRS(center, rot, size);
    std::array<Vector3, Vec3BufferSize>& corners = Buffer();
    for (std::size_t k = 0; k < CubeLocalPoints.size(); ++k) {
        corners[k] = m.MultiplyPoint3x4(CubeLocalPoints[k]);
    }
    // The remainder closes the ring: 0-1, 1-2, 2-3, 3-0. This relies on CubeLocalPoints listing
    // one face in order around its edge, then the opposite face in the same order.
    for (std::size_t k = 0; k < 4; ++k) {
        DebugDraw::Line(corners[k], corners[(k + 1) % 4], color, duration);
    }
    // The 4 is added after the remainder, so the last line runs from 7 back to 4.
    for (std::size_t k = 0; k < 4; ++k) {
        DebugDraw::Line(corners[k + 4], corners[(k + 1) % 4 + 4], color, duration);
    }
    // Joins each corner to its partner on the other face, 0-4 to 3-7, which completes the twelve
    // edges.
    for (std::size_t k = 0; k < 4; ++k) {
        DebugDraw::Line(corners[k], corners[k + 4], color, duration);
    }
}

void ZelDebug::DrawCircleOnPlane(Vector3 center, Vector3 planeNormal, float radius, Color color,
                                 float duration, int nSteps) {
    // The direction from the centre to the first point; it has to be perpendicular to the normal
    // for the turned points to stay in the plane.
    const Vector3 o = Math::Vec3Math::GetOrthogonal(planeNormal).Normalized();
    if (nSteps <= 0) {
        return;
    }
    // Point k of the circle, turned about the normal in equal parts: 4 steps give 0, 90, 180 and
    // 270 degrees.
    const auto point = [&](int k) {
        const float angle = 360.0f / static_cast<float>(nSteps) * static_cast<float>(k);
        return center + Quaternion::AngleAxis(angle, planeNormal) * o * radius;
    };
    // Kept for the closing line, since a turn by the full 360 degrees could differ from it by
    // rounding.
    const Vector3 first = point(0);
    Vector3 start = first;
    for (int k = 0; k < nSteps; ++k) {
        // The last line ends exactly where the first began.
        const Vector3 end = k + 1 < nSteps ? point(k + 1) : first;
        DebugDraw::Line(start, end, color, duration);
        // Each line starts at the point just computed, which leaves no gaps and saves computing it
        // twice. At least 3 steps are needed to enclose an area; 2 draw the same line there and
        // back.
        start = end;
    }
}

void ZelDebug::DrawCircleOnXY(Vector3 center, float radius, Color color, float duration, int nSteps) {
    DrawCircleOnPlane(center, Vector3::forward, radius, color, duration, nSteps);
}

void ZelDebug::DrawCircleOnXZ(Vector3 center, float radius, Color color, float duration, int nSteps) {
    DrawCircleOnPlane(center, Vector3::up, radius, color, duration, nSteps);
}

void ZelDebug::DrawCircleOnYZ(Vector3 center, float radius, Color color, float duration, int nSteps) {
    DrawCircleOnPlane(center, Vector3::right, radius, color, duration, nSteps);
}

// Three circles about the same centre, one in each axis plane, so 3 * nSteps lines in all.
void ZelDebug::DrawSphere(Vector3 center, float radius, Color color, float duration, int nSteps) {
    DrawCircleOnXY(center, radius, color, duration, nSteps);
    DrawCircleOnXZ(center, radius, color, duration, nSteps);
    DrawCircleOnYZ(center, radius, color, duration, nSteps);
}

void ZelDebug::DrawText(std::string_view /*text*/, Vector3 /*pos*/, Color /*color*/, int /*fontSize*/) {}

Engine::Ref<ZelDebug::ZeltoDebugHelper> ZelDebug::Helper() {
    // Made on first use; later calls return the same helper for as long as helper_ refers to one.
    if (!helper_) {
        const Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("Zelto Debug Helper");
        helper_ = object->AddBehaviour<ZeltoDebugHelper>();
        // Keeps the object through scene loads, which would otherwise destroy it along with its
        // scene.
        Engine::DontDestroyOnLoad(object);
    }
    return helper_;
}

// Lists the set layers from the lowest bit up, each followed by ", ", the last one included. A
// mask of 5 gives the names of layers 0 and 2; a mask of 0 gives an empty text.
std::string ZelDebug::LayerMaskToString(std::uint32_t layerMask) {
    std::string text;
    for (int layer = 0; layer < Engine::SceneObject::LayerCount; ++layer) {
        // The shifted 1 is unsigned, so testing bit 31 does not touch a sign bit.
        if ((layerMask & (std::uint32_t{1} << layer)) != 0) {
            text += Engine::Physics::LayerToName(layer);
            text += ", ";
        }
    }
    return text;
}

void ZelDebug::LogLayerMask(std::uint32_t layerMask) {
    Engine::Log::Info(LayerMaskToString(layerMask));
}

}  // namespace ZeltoLib::DebugUtils
