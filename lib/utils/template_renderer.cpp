/*
 * Flattens an object tree into four parallel lists, one entry per sub-mesh, and draws those lists
 * at a given pose. A build walks the active part of the tree, expresses each mesh relative to the
 * root, and appends through one helper that keeps the lists equally long. The draw methods
 * multiply the pose by the entry's matrix and do not walk the tree. The instance id noted during a
 * build decides whether a later template needs a new one.
 */
#include "lib/utils/template_renderer.h"

#include "base/assert.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace ZeltoLib::Utils {
namespace {

using Engine::Matrix4x4;
using Engine::Ref;
using Engine::SceneObject;

/// Every T of `object` and its subtree, self first, depth first in child order, passing over objects
/// whose own flag is off (with their subtrees). Unlike SceneObject::GetBehavioursInChildren this does
/// not ask whether the tree is in a loaded scene, so a template's stored tree counts as it would run.
template <class T>
void CollectActive(const SceneObject& object, std::vector<Ref<T>>& found) {
    if (!object.activeSelf()) {
        return;
    }
    for (Ref<T>& behaviour : object.GetBehaviours<T>()) {
        found.push_back(std::move(behaviour));
    }
    const Ref<Engine::Transform> transform = object.transform();
    for (int i = 0; i < transform->childCount(); ++i) {
        CollectActive(*transform->GetChild(i)->sceneObject(), found);
    }
}

template <class T>
std::vector<Ref<T>> CollectActive(const SceneObject& root) {
    std::vector<Ref<T>> found;
    CollectActive(root, found);
    return found;
}

constexpr float GizmoShrink = 0.9f;

}  // namespace

TemplateRenderer::TemplateRenderer(Ref<SceneObject> templateObject)
    : templateObject(std::move(templateObject)) {
    // Reads the member, which is initialized by now; the parameter of the same name has been moved
    // from.
    UpdateCache();
}

void TemplateRenderer::UpdateTemplate(Ref<SceneObject> templateObject) {
    this->templateObject = std::move(templateObject);
    // The same object passed again keeps its cache, even if its tree has changed since. The member
    // is read through `this` because the parameter hides it and is already moved from.
    if (this->templateObject->instanceId() != templateId_) {
        UpdateCache();
    }
}

void TemplateRenderer::UpdateCache() {
    meshes_.clear();
    matrices_.clear();
    materials_.clear();
    subMeshIdx_.clear();
    const SceneObject& root = *templateObject;
    templateId_ = root.instanceId();
    const Ref<Engine::Transform> rootTransform = root.transform();
    // The root's scale is left out of the inverse, so it survives in the entries. For an
    // unparented, unrotated root at (5, 0, 0), a child at world (7, 0, 0) is stored at (2, 0, 0).
    const Matrix4x4 fromRoot = (Matrix4x4::Translate(rootTransform->localPosition()) *
                                Matrix4x4::Rotate(rootTransform->localRotation()))
                                   .Inverse();

    for (const Ref<Engine::MeshFilter>& filter : CollectActive<Engine::MeshFilter>(root)) {
        // A filter counts only with a renderer on the same object, as the materials come from
        // there.
        const Ref<Engine::MeshRenderer> renderer =
            filter->sceneObject()->GetBehaviour<Engine::MeshRenderer>();
        if (!renderer || !filter->sharedMesh) {
            continue;
        }
        AddEntries(filter->sharedMesh, filter->sharedMesh->subMeshCount(),
                   fromRoot * filter->transform()->localToWorldMatrix(), renderer->sharedMaterials);
    }
    for (const Ref<Engine::SkinnedMeshRenderer>& skinned : CollectActive<Engine::SkinnedMeshRenderer>(root)) {
        if (!skinned->sharedMesh) {
            continue;
        }
        const Ref<Engine::Transform> transform = skinned->transform();
        // The baked mesh carries the object's world scale already.
        const Matrix4x4 matrix =
            fromRoot * transform->localToWorldMatrix() * Matrix4x4::Scale(transform->lossyScale()).Inverse();
        // Each skinned renderer gets a mesh of its own, since the bake writes into it. The pose is
        // the one at build time and stays as it is until the next rebuild.
        Ref<Engine::Mesh> baked = Engine::Mesh::Create(skinned->sharedMesh->name());
        skinned->BakePose(*baked);
        AddEntries(baked, skinned->sharedMesh->subMeshCount(), matrix, skinned->sharedMaterials);
    }
}

void TemplateRenderer::AddEntries(const Ref<Engine::Mesh>& mesh, int subMeshCount, const Matrix4x4& matrix,
                                  const std::vector<Ref<Engine::Material>>& materials) {
    // The fallback to the last material needs at least one: an empty list would make `last` -1.
    ZELTO_ASSERT(!materials.empty(), "a renderer of the template has no material");
    const int last = static_cast<int>(materials.size()) - 1;
    for (int j = 0; j < subMeshCount; ++j) {
        meshes_.push_back(mesh);
        matrices_.push_back(matrix);
        // With two materials and four sub-meshes, j = 0, 1, 2, 3 takes materials 0, 1, 1, 1.
        materials_.push_back(materials[static_cast<std::size_t>(std::min(j, last))]);
        subMeshIdx_.push_back(j);
    }
}

void TemplateRenderer::DrawMesh(Engine::Vector3 pos, Engine::Quaternion rot, Engine::Vector3 scale,
                                int layer) const {
    // The pose multiplies from the left, so vertices go through the entry's matrix into the root's
    // space first and are then placed in the world.
    const Matrix4x4 pose = Matrix4x4::TRS(pos, rot, scale);
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        Engine::Graphics::DrawMesh(meshes_[i], pose * matrices_[i], materials_[i], layer, {}, subMeshIdx_[i]);
    }
}

void TemplateRenderer::DrawMeshNow(Engine::Vector3 pos, Engine::Quaternion rot, Engine::Vector3 scale) const {
    const Matrix4x4 pose = Matrix4x4::TRS(pos, rot, scale);
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        // The pass is activated before each draw because DrawMeshNow is given no material.
        materials_[i]->ActivatePass(0);
        // Only the entry's own sub-mesh: the others have entries of their own, with their materials.
        Engine::Graphics::DrawMeshNow(meshes_[i], pose * matrices_[i], subMeshIdx_[i]);
    }
}

void TemplateRenderer::DrawMeshNow(Engine::Vector3 pos, Engine::Quaternion rot, Engine::Vector3 scale,
                                   const Ref<Engine::Material>& material) const {
    const Matrix4x4 pose = Matrix4x4::TRS(pos, rot, scale);
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        // One material serves all the entries, so texture and colour are set anew for each and
        // before its pass is activated. The caller's material is changed by this.
        material->SetMainTexture(materials_[i]->mainTexture());
        material->SetColor(materials_[i]->color());
        material->ActivatePass(0);
        Engine::Graphics::DrawMeshNow(meshes_[i], pose * matrices_[i], subMeshIdx_[i]);
    }
}

void TemplateRenderer::DrawGizmos(Engine::GizmoSink& sink, Engine::Vector3 pos, Engine::Quaternion rot,
                                  Engine::Vector3 scale, Engine::Color color) {
    // `templateObject` is public and can be replaced without UpdateTemplate, so the ids are
    // compared here. The possible rebuild is why this method is not const.
    if (templateObject->instanceId() != templateId_) {
        UpdateCache();
    }
    // The shrink sits right of the pose, so it acts about the root's origin. With `pos` x = 10,
    // scale 2 and no rotation, a point at x = 1 lands at 10 + 2 * 0.9 = 11.8 instead of 12.
    const Matrix4x4 shrunk =
        Matrix4x4::TRS(pos, rot, scale) * Matrix4x4::Scale(Engine::Vector3::one * GizmoShrink);
    sink.SetColor(color);
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        sink.SetMatrix(shrunk * matrices_[i]);
        sink.DrawMesh(meshes_[i]);
    }
}

}  // namespace ZeltoLib::Utils
