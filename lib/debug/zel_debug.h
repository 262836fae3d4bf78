#pragma once

#include "ecs/storage/dynamic_array.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/text_run.h"
#include "lib/utils/number_text.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace ZeltoLib::DebugUtils {

namespace detail {

template <class T>
inline constexpr bool NoLogText = false;

/// The text a value shows in a log line: texts as they are, "True"/"False", numbers in their
/// shortest form (Utils::FloatText), anything with a ToString() through it.
template <class T>
[[nodiscard]] std::string LogText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Utils::FloatText(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return Utils::DoubleText(value);
    } else if constexpr (requires { value.ToString(); }) {
        return std::string(value.ToString());
    } else {
        static_assert(NoLogText<T>, "ZelDebug::Log: this type has no text form (give it a ToString())");
        return {};
    }
}

/// Writes the texts joined by ", " as one information line.
void WriteLogLine(std::initializer_list<std::string> texts);

}  // namespace detail

/// Development drawing out of the engine's debug lines (Engine::DebugDraw: a segment shown for
/// `duration` seconds of frame time, one frame for 0), and debug log lines. Colours are RGBA; angles
/// are degrees, turned about the world's vertical axis. Main thread only.
class ZelDebug {
  public:
    ZelDebug() = delete;

    /// The corners of the unit cube about the origin: the top face (y = 0.5) in order around it, then
    /// the bottom face the same way, so corner k + 4 lies under corner k.
    static constexpr std::array<Engine::Vector3, 8> CubeLocalPoints{{
        {0.5f, 0.5f, 0.5f},
        {-0.5f, 0.5f, 0.5f},
        {-0.5f, 0.5f, -0.5f},
        {0.5f, 0.5f, -0.5f},
        {0.5f, -0.5f, 0.5f},
        {-0.5f, -0.5f, 0.5f},
        {-0.5f, -0.5f, -0.5f},
        {0.5f, -0.5f, -0.5f},
    }};
    static constexpr int Vec3BufferSize = 100;

    /// Scratch points: DrawCube leaves its transformed corners in entries 0 to 7 (so it allocates
    /// nothing, and is not reentrant).
    [[nodiscard]] static const std::array<Engine::Vector3, Vec3BufferSize>& Vec3Buffer() noexcept;

    /// Three lines through `pos` along the world axes, each 2 * radius long.
    static void DrawCross(Engine::Vector3 pos, float radius, Engine::Color color, float duration = 0.0f);
    /// nSteps + 1 rays fanned evenly from -visionHalfAngleDeg to +visionHalfAngleDeg about
    /// `forwardNormalized`, from an apex `offset` behind `pos`: each runs from `offset` to
    /// `offset + range` away from the apex. Nothing for fewer than one step.
    static void DrawFieldOfView(Engine::Vector3 pos, Engine::Vector3 forwardNormalized,
                                float visionHalfAngleDeg, float offset, float range, Engine::Color color,
                                float duration = 0.0f, int nSteps = 10);
    /// nSteps + 1 rays of length `range` from `pos`, fanned from angleOffset - halfAngle to
    /// angleOffset + halfAngle about `forwardNormalized`. Nothing for fewer than one step.
    static void DrawArch(Engine::Vector3 pos, Engine::Vector3 forwardNormalized, float halfAngle,
                         float angleOffset, float range, Engine::Color color, float duration = 0.0f,
                         int nSteps = 10);
    /// The twelve edges of the box of `size` about `center`, turned by `rot`: the top face, the bottom
    /// face, then the four vertical edges.
    static void DrawCube(Engine::Vector3 center, Engine::Vector3 size, Engine::Quaternion rot,
                         Engine::Color color, float duration = 0.0f);
    /// A closed polygon of nSteps lines on the circle of `radius` about `center` in the plane with
    /// normal `planeNormal`, starting on Vec3Math::GetOrthogonal(planeNormal); nothing for nSteps <= 0.
    static void DrawCircleOnPlane(Engine::Vector3 center, Engine::Vector3 planeNormal, float radius,
                                  Engine::Color color, float duration = 0.0f, int nSteps = 30);
    /// DrawCircleOnPlane with the normal (0, 0, 1), (0, 1, 0) and (1, 0, 0).
    static void DrawCircleOnXY(Engine::Vector3 center, float radius, Engine::Color color,
                               float duration = 0.0f, int nSteps = 30);
    static void DrawCircleOnXZ(Engine::Vector3 center, float radius, Engine::Color color,
                               float duration = 0.0f, int nSteps = 30);
    static void DrawCircleOnYZ(Engine::Vector3 center, float radius, Engine::Color color,
                               float duration = 0.0f, int nSteps = 30);
    /// The three circles on XY, XZ and YZ, in that order.
    static void DrawSphere(Engine::Vector3 center, float radius, Engine::Color color, float duration = 0.0f,
                           int nSteps = 15);
    /// On-screen debug text is not drawn in this build: the call is accepted and shows nothing.
    static void DrawText(std::string_view text, Engine::Vector3 pos, Engine::Color color, int fontSize = 16);

    /// Writes one information line: the text of each argument (see detail::LogText), joined by ", ".
    template <class... Args>
    static void Log(const Args&... args) {
        detail::WriteLogLine({detail::LogText(args)...});
    }

    /// The names of the layers whose bits are set, lowest first, each followed by ", " (the last one
    /// too); an unnamed layer gives an empty name. An empty mask gives the empty text.
    [[nodiscard]] static std::string LayerMaskToString(std::uint32_t layerMask);
    /// Writes LayerMaskToString(layerMask) as one information line.
    static void LogLayerMask(std::uint32_t layerMask);

    /// Meant to gather texts to show on screen; nothing fills or shows them yet.
    class ZeltoDebugHelper final : public Engine::Behaviour {
      public:
        struct TextInfo {
            std::string text;
            std::int32_t fontSize = 0;
            Engine::Vector3 pos;
            Engine::Color color;
        };

        static constexpr int TextInfoCapacity = 32;

        Zelto::Ecs::DynamicArray<TextInfo> textInfos{TextInfoCapacity};

      private:
        /// The text style the texts would be shown in: the interface's default one.
        Engine::TextStyle style_;
    };

  private:
    friend struct ZelDebugTestAccess;

    /// The helper, made when there is none (never made, or destroyed) on a new root object "Zelto
    /// Debug Helper" that is kept across scene loads. Nothing asks for it while texts are not shown.
    [[nodiscard]] static Engine::Ref<ZeltoDebugHelper> Helper();

    static inline Engine::Ref<ZeltoDebugHelper> helper_;
};

}  // namespace ZeltoLib::DebugUtils
