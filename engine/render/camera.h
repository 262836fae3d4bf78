#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"

#include <cstdint>
#include <string_view>

namespace Engine {

/// A perspective camera looking along its object's forward (+z) axis, with its up axis up on the
/// screen. It fills the whole screen (Screen::width() by Screen::height() pixels), so its aspect is
/// the screen's. Its scale is ignored. Coordinates:
/// - viewport: (0, 0) at the bottom left of the view, (1, 1) at the top right;
/// - screen: the same in pixels;
/// - the z of a viewport or screen point is its distance in front of the camera along the view axis
///   (negative behind it, where x and y come out mirrored).
/// Needs RenderModule (which keeps the running cameras for Main and for drawing).
class Camera final : public Behaviour {
  public:
    static constexpr std::string_view MainCameraTag = "MainCamera";

    /// The vertical angle of view in degrees, above 0 and below 180.
    float fieldOfView = 60.0f;
    /// Distances along the view axis, 0 < near < far.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// The layers it draws: bit n for layer n.
    std::uint32_t cullingMask = 0xFFFFFFFFU;
    /// What it clears the view to before drawing.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    Camera();
    ~Camera() override;

    /// The main camera: the first camera that started running (enabled, on an active object) among
    /// those whose object is tagged "MainCamera"; missing when there is none.
    [[nodiscard]] static Ref<Camera> Main();

    [[nodiscard]] int pixelWidth() const noexcept;
    [[nodiscard]] int pixelHeight() const noexcept;
    /// Width over height.
    [[nodiscard]] float aspect() const noexcept;
    /// Whether it draws what is on `layer` (0 to 31).
    [[nodiscard]] bool Sees(int layer) const noexcept;

    /// World space to the camera's view space as a drawing backend takes it: looking down -z, with the
    /// engine's forward z flipped (see Matrix4x4::Perspective).
    [[nodiscard]] Matrix4x4 worldToCameraMatrix() const;
    /// The perspective projection of fieldOfView, aspect() and the clip planes.
    [[nodiscard]] Matrix4x4 projectionMatrix() const;

    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 position) const;
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 position) const;
    /// The world point at viewport (x, y), `point.z` in front of the camera.
    [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 point) const;
    /// The ray from the near plane through the screen pixel (x, y) (z is ignored), away from the camera.
    [[nodiscard]] Ray ScreenPointToRay(Vector3 position) const;
    /// As ScreenPointToRay, for a viewport point.
    [[nodiscard]] Ray ViewportPointToRay(Vector3 position) const;

    ZELTO_REFLECT(Camera, (), (fieldOfView, nearClipPlane, farClipPlane, cullingMask, backgroundColor))
};

}  // namespace Engine
