#pragma once

#include "engine/core/ref.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <cstdint>

namespace Zelto::ZeltoEcsIntegration::Components {

/// A mesh drawn every frame without a scene object (SimpleMeshRenderingSystem), at the pose its fields
/// give. Set `changed` after writing the pose, so the cached matrix is rebuilt.
struct SimpleMeshRendererComp {
    Engine::Vector3 pos;
    Engine::Vector3 scale;
    Engine::Quaternion rot;
    /// The pose changed since `matrix4X4` was built.
    bool changed;
    /// The render layer, 0 to 31.
    std::int32_t layer;
    /// Must be set.
    Engine::Ref<Engine::Mesh> mesh;
    /// Missing: drawn white.
    Engine::Ref<Engine::Material> material;
    /// Translation `pos`, rotation `rot`, scale `scale`, rebuilt when `changed` is set.
    Engine::Matrix4x4 matrix4X4;
};

}  // namespace Zelto::ZeltoEcsIntegration::Components
