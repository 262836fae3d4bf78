#pragma once

#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

#include <vector>

namespace Engine {

/// Draws a fading line behind its object as it moves: every frame (in the rendering stage) it drops
/// the points older than `time` and, while emitting, adds the object's world position once it has
/// moved `minVertexDistance` from the last point. Its line runs from the newest point (start values)
/// to the oldest (end values). It starts empty each time it starts running, so a trail shown again
/// (its object activated) does not stretch back to where it was hidden.
class TrailRenderer final : public Renderer {
  public:
    /// Seconds a point lives.
    float time = 0.5f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    float startWidth = 0.1f;
    float endWidth = 0.0f;
    Color startColor = Color::white;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};

    TrailRenderer();
    ~TrailRenderer() override;

    /// The live points, oldest first.
    [[nodiscard]] std::vector<Vector3> GetPositions() const;
    [[nodiscard]] int positionCount() const noexcept { return static_cast<int>(points_.size()); }
    /// Drops every point.
    void Clear() noexcept { points_.clear(); }

    ZELTO_REFLECT(TrailRenderer, (Renderer),
                  (time, minVertexDistance, emitting, startWidth, endWidth, startColor, endColor))

  protected:
    void OnEnable() override { Clear(); }

  private:
    friend class RenderModule;
    struct Point {
        Vector3 position;
        /// Time::time() when it was added.
        float born = 0.0f;
    };

    /// The frame's update at time `now`.
    void Advance(float now);
    void AddTo(RenderFrame& frame) const override;

    std::vector<Point> points_;
};

}  // namespace Engine
