#pragma once

#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

#include <vector>

namespace Engine {

/// Draws a polyline through its points, its width and colour running from the start values at the
/// first point to the end values at the last (tinted by its material's colour).
class LineRenderer final : public Renderer {
  public:
    std::vector<Vector3> positions;
    /// Points in world space; otherwise in the object's local space.
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white;
    Color endColor = Color::white;

    LineRenderer();
    ~LineRenderer() override;

    [[nodiscard]] int positionCount() const noexcept { return static_cast<int>(positions.size()); }
    /// Keeps the first `count` points (count >= 0), adding points at the origin.
    void SetPositionCount(int count);
    /// `index` below positionCount().
    void SetPosition(int index, Vector3 position);
    [[nodiscard]] Vector3 GetPosition(int index) const;

    ZELTO_REFLECT(LineRenderer, (Renderer),
                  (positions, useWorldSpace, startWidth, endWidth, startColor, endColor))

  private:
    void AddTo(RenderFrame& frame) const override;
};

}  // namespace Engine
