#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

#include <vector>

namespace ZeltoGame::Mono {

/// The aim preview, on the root of its template: the root's direct children are the dots, in path
/// order (child k marks preview point k), and `lastChild` is the end marker. A preview of n points
/// shows a dot for points 0 to n - 3 and the end marker on the last point.
class TrajectoryMono final : public Engine::Behaviour {
  public:
    /// The dots a preview template holds at least: the longest aim has 108 points, the last two of
    /// which get no dot.
    static constexpr int MinDotCount = 106;

    /// The end marker; if it is a direct child too, it comes after the dots.
    Engine::Ref<Engine::Transform> lastChild;
    ZELTO_REFLECT(TrajectoryMono, (), (lastChild))

    /// Hides every direct child.
    void Deactivate() const;
    /// Shows child k for k < toIdx - 2 and hides the others, then shows the end marker.
    void Activate(int toIdx) const;
    /// Moves child k to `posList[k]` for k < count - 2, and the end marker to the last point.
    void SetPositions(const std::vector<Engine::Vector3>& posList) const;

    /// The load-time check of a file's preview: the end marker is set, the first MinDotCount direct
    /// children are dots (not the marker), and no collider in the preview lies on the layer "Default",
    /// where the preview's own casts would hit it (Engine::ContentError otherwise).
    static void CheckContent(TrajectoryMono& trajectory);
};

}  // namespace ZeltoGame::Mono
