#pragma once

#include "engine/core/reflect.h"
#include "engine/math/vector2.h"
#include "engine/scene/behaviour.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine {

/// How a CanvasScaler picks its factor.
enum class ScalerMode : std::uint8_t {
    /// Factor 1: one canvas unit is one screen pixel.
    ConstantPixelSize,
    /// The layout made for `referenceResolution` grows and shrinks with the screen.
    ScaleWithScreen,
    /// The layout grows and shrinks with the screen's shorter side against the reference's shorter
    /// side, whichever way either is turned: a layout made for a portrait screen keeps its size on the
    /// same screen turned to landscape, so what fits across the one fits down the other.
    ScaleWithShorterSide,
};
BOOST_DESCRIBE_ENUM(ScalerMode, ConstantPixelSize, ScaleWithScreen, ScaleWithShorterSide)

/// Sets the scale factor of the Canvas on its object, so one layout fits screens of every size.
class CanvasScaler final : public Behaviour {
  public:
    ~CanvasScaler() override;

    ScalerMode scaleMode = ScalerMode::ConstantPixelSize;
    /// ScaleWithScreen and ScaleWithShorterSide: the screen size the layout was made for, in pixels;
    /// both positive.
    Vector2 referenceResolution{800.0f, 600.0f};
    /// ScaleWithScreen: 0 follows the width's ratio, 1 the height's, values between blend the two on a
    /// logarithmic scale (0.5 is their geometric mean). Clamped to 0..1.
    float match = 0.0f;

    /// The factor for the current screen.
    [[nodiscard]] float scaleFactor() const;
    /// The factor for a screen of `screenSize` pixels: for ScaleWithScreen, 2 to the power of the blend
    /// of log2(width ratio) and log2(height ratio) by `match`; for ScaleWithShorterSide, the screen's
    /// shorter side over the reference's. 1 for ConstantPixelSize, and for a reference resolution that is
    /// not positive.
    [[nodiscard]] float ScaleFactorFor(Vector2 screenSize) const;

    ZELTO_REFLECT(CanvasScaler, (), (scaleMode, referenceResolution, match))

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
