#pragma once

#include "engine/core/reflect.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"
#include "game/templates/i_editor_reset.h"
#include "game/templates/path/path_walker.h"

#include <vector>

namespace ZeltoGame::Templates::Path {

/// A polyline path placed on a scene object. Its walks and queries run on `worldPositions`, the
/// points in world space as they were stored; `localPositions` are the same points as edited, in the
/// object's local space.
class Path final : public Engine::Behaviour, public IEditorReset {
  public:
    /// An editing setting; nothing at run time reads it.
    bool snap = false;
    std::vector<Engine::Vector3> localPositions;
    std::vector<Engine::Vector3> worldPositions;
    ZELTO_REFLECT(Path, (), (snap, localPositions, worldPositions))

    [[nodiscard]] PathWalker GetStartWalker() const;
    [[nodiscard]] PathWalker GetEndWalker() const;
    /// PathMath::Walk on `worldPositions`, without its result.
    void Walk(PathWalker& walker, float movement) const;
    /// PathMath::WalkBack on `worldPositions`, without its result.
    void WalkBack(PathWalker& walker, float movement) const;
    [[nodiscard]] PathWalker GetClosestPointOnPath(Engine::Vector3 pos) const;

    /// The default path: local (1,0,0) and (2,0,0), and those two points in world space through the
    /// object's transform; `snap` off.
    void Reset() override;

    /// The scene loader's fill and check of a path read from a file, before anything wakes: world
    /// points left out are the local ones through the object's transform (what an editor keeps in
    /// step); both lists given must be as long; a path needs at least two points.
    static void FillFromFile(Path& path);

  private:
    /// `worldPositions` = `localPositions` through the object's transform.
    void UpdateWorldPositions();
};

}  // namespace ZeltoGame::Templates::Path
