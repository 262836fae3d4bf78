#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine {

/// How a canvas is placed. There is one kind: drawn over the scene in screen pixels, without a camera.
enum class CanvasMode : std::uint8_t { ScreenOverlay };
BOOST_DESCRIBE_ENUM(CanvasMode, ScreenOverlay)

/// The root of a screen interface: the widgets (Image, Text) in its object's subtree are drawn in it
/// and hit-tested through it. A root canvas (no enabled canvas above it) covers the screen: its
/// rectangle transform is driven to the screen's size divided by the scale factor of a CanvasScaler
/// on the same object, pivot in the middle, placed at the screen's centre and scaled by that factor,
/// so one unit of the canvas's children is `scaleFactor()` screen pixels. A canvas inside another
/// belongs to that one (its own sorting order counts for nothing). The object needs a rectangle
/// transform (SceneObject::Create with TransformKind::Rect, or "rect" in a file).
///
/// The layout follows at once when the canvas or its scaler starts running and when the screen size
/// changes, and again at the start of each frame's interface event dispatch (for direct writes to the
/// scaler's settings); ForceUpdateCanvases does it on demand.
class Canvas final : public Behaviour {
  public:
    Canvas();
    ~Canvas() override;

    CanvasMode mode = CanvasMode::ScreenOverlay;
    /// Root canvases with a higher order are drawn over, and reached by the pointer before, those with
    /// a lower one; between equal orders the later in hierarchy order is on top. 0 by default.
    int sortingOrder = 0;

    /// The object's rectangle transform; missing when the object has a plain transform.
    [[nodiscard]] Ref<RectTransform> rectTransform() const;
    /// Screen pixels per canvas unit: the root canvas's scaler's factor, 1 without a running scaler.
    [[nodiscard]] float scaleFactor() const;
    /// True when no enabled canvas sits above this one.
    [[nodiscard]] bool isRootCanvas() const;
    /// The topmost enabled canvas from here up, this one when it is a root.
    [[nodiscard]] Ref<Canvas> rootCanvas() const;

    /// Lays a running root canvas over the screen (see above); does nothing for other canvases.
    void UpdateLayout();
    /// UpdateLayout for every running canvas.
    static void ForceUpdateCanvases();

    ZELTO_REFLECT(Canvas, (), (mode, sortingOrder))

  protected:
    void OnEnable() override;
};

}  // namespace Engine
