#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/render/gizmo_drawer.h"
#include "engine/render/gizmo_sink.h"
#include "engine/scene/behaviour.h"
#include "game/templates/path/path.h"

namespace ZeltoGame::Templates::Path {

/// Shows walking and the closest point of a path in the gizmo pass, on its world points: a red
/// sphere (radius 0.25) at the start walker, a green one after walking it `movementDistance`, a
/// magenta one after walking that back `moveBackDistance`; and, when there is a main camera, a white
/// wire sphere (radius 0.5) at the path's point nearest to where the camera's ray through the pointer
/// meets the plane y = 0.
class PathTest final : public Engine::Behaviour, public Engine::GizmoDrawer {
  public:
    /// The path shown; must be set.
    Engine::Ref<Path> path;
    float movementDistance = 0.0f;
    float moveBackDistance = 0.0f;
    ZELTO_REFLECT(PathTest, (), (path, movementDistance, moveBackDistance))

    void OnDrawGizmos(Engine::GizmoSink& sink) override;

    /// The scene loader's check: a path test needs its path.
    static void FillFromFile(PathTest& test);
};

}  // namespace ZeltoGame::Templates::Path
