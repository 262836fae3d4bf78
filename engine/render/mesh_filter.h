#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/render/mesh.h"
#include "engine/scene/behaviour.h"

namespace Engine {

/// Holds the mesh that a MeshRenderer on the same object draws.
class MeshFilter final : public Behaviour {
  public:
    /// In scene files a primitive's name ("Cube"); missing: nothing is drawn.
    Ref<Mesh> sharedMesh;

    ZELTO_REFLECT(MeshFilter, (), (sharedMesh))
};

}  // namespace Engine
