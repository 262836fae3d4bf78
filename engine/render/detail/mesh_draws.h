#pragma once

#include "engine/core/ref.h"
#include "engine/render/material_snapshot.h"
#include "engine/render/mesh.h"
#include "engine/render/render_frame.h"
#include "engine/scene/behaviour.h"

#include <functional>

namespace Engine::detail {

/// One MeshDraw per sub-mesh of `mesh` (nothing when it is missing) at `owner`'s world pose and on its
/// object's layer, sub-mesh j with look(j).
void AddMeshDraws(RenderFrame& frame, const Behaviour& owner, const Ref<Mesh>& mesh,
                  const std::function<MaterialSnapshot(int subMesh)>& look);

}  // namespace Engine::detail
