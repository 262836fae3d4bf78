#pragma once

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/gizmo_sink.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"

#include <cstdint>
#include <vector>

namespace ZeltoLib::Utils {

/// Draws a template (a stored object tree, or any object with its subtree) at any pose without a
/// copy in the scene. It caches once every sub-mesh of the tree's mesh renderers and skinned mesh
/// renderers with its material and its matrix relative to the root's own position and rotation (the
/// root's scale stays in it), then draws the cache queued for the frame, at once, or as gizmos.
///
/// The cache follows the objects' own active flags from the root down (an inactive object and its
/// subtree give nothing), so a template's dormant tree is cached like one in a scene. Changes to the
/// tree after a build are not seen until the template object itself changes. Every mesh renderer and
/// skinned mesh renderer with a mesh must have a material; sub-meshes past the last material use it.
class TemplateRenderer {
  public:
    /// The object drawn. It may be replaced directly: DrawGizmos then rebuilds the cache, the other
    /// draws go on drawing the cache they have.
    Engine::Ref<Engine::SceneObject> templateObject;

    /// Stores the template, which must be present, and builds the cache.
    explicit TemplateRenderer(Engine::Ref<Engine::SceneObject> templateObject);

    /// Stores the template; rebuilds the cache when it is another object than the one cached.
    void UpdateTemplate(Engine::Ref<Engine::SceneObject> templateObject);

    /// Queues every entry for this frame's rendering, for every camera that sees `layer` (0 to 31).
    void DrawMesh(Engine::Vector3 pos, Engine::Quaternion rot, Engine::Vector3 scale, int layer = 0) const;
    /// Draws every entry at once, each sub-mesh once with its own material.
    void DrawMeshNow(Engine::Vector3 pos, Engine::Quaternion rot, Engine::Vector3 scale) const;
    /// Draws every entry at once with `material`, which takes the main texture and the colour of each
    /// entry's material first (and keeps those of the last entry).
    void DrawMeshNow(Engine::Vector3 pos, Engine::Quaternion rot, Engine::Vector3 scale,
                     const Engine::Ref<Engine::Material>& material) const;
    /// Draws every entry into `sink` as a gizmo mesh in `color`, shrunk to 0.9 of its size towards
    /// `pos`; first rebuilds the cache when `templateObject` was replaced.
    void DrawGizmos(Engine::GizmoSink& sink, Engine::Vector3 pos, Engine::Quaternion rot,
                    Engine::Vector3 scale, Engine::Color color);

    /// The cache: entry i is (meshes()[i], matrices()[i], materials()[i], subMeshIdx()[i]); the four
    /// lists always have the same length. Valid until the next rebuild.
    [[nodiscard]] const std::vector<Engine::Ref<Engine::Mesh>>& meshes() const noexcept { return meshes_; }
    [[nodiscard]] const std::vector<Engine::Matrix4x4>& matrices() const noexcept { return matrices_; }
    [[nodiscard]] const std::vector<Engine::Ref<Engine::Material>>& materials() const noexcept {
        return materials_;
    }
    [[nodiscard]] const std::vector<std::int32_t>& subMeshIdx() const noexcept { return subMeshIdx_; }

  private:
    void UpdateCache();
    /// One entry per sub-mesh of `mesh`, sub-mesh j with material min(j, count - 1) of `materials`.
    void AddEntries(const Engine::Ref<Engine::Mesh>& mesh, int subMeshCount, const Engine::Matrix4x4& matrix,
                    const std::vector<Engine::Ref<Engine::Material>>& materials);

    /// Meshes of the template, and those baked from its skinned renderers, which the cache alone
    /// holds: a rebuild lets go of them.
    std::vector<Engine::Ref<Engine::Mesh>> meshes_;
    std::vector<Engine::Matrix4x4> matrices_;
    std::vector<Engine::Ref<Engine::Material>> materials_;
    std::vector<std::int32_t> subMeshIdx_;
    /// The instance id of the template the cache was built from.
    std::int32_t templateId_ = 0;
};

}  // namespace ZeltoLib::Utils
