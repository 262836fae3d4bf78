/*
 * Builds a dormant duplicate of an object tree in two passes. The first walks the source depth
 * first, making objects, poses and behaviours, and records each source and its copy in one shared
 * map. The second runs the registered field copy of each behaviour against the finished map. A
 * guard holds the detached root throughout and discards it unless both passes get through.
 */
#include "engine/scene/detail/tree_copy.h"

#include "base/assert.h"
#include "engine/core/copy_map.h"
#include "engine/core/log.h"
#include "engine/scene/behaviour_type.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"

#include <utility>
#include <vector>

namespace Engine::detail {
namespace {

// A behaviour pair waiting for the field pass. The type is kept so that pass needs no second
// lookup.
struct CopiedBehaviour {
    const Behaviour* source;
    Behaviour* copy;
    const BehaviourType* type;
};

// The kind has to be settled when the copy is created: CopyPose carries the rectangle layout over
// only when both sides are rectangle transforms.
TransformKind KindOf(const SceneObject& object) {
    return dynamic_cast<const RectTransform*>(object.transform().Get()) != nullptr ? TransformKind::Rect
                                                                                   : TransformKind::Plain;
}

// The order matters for rectangles. The anchor, pivot and size setters each recompute the local x
// and y, so the positions are written after them.
void CopyPose(const Transform& source, Transform& copy) {
    const auto* sourceRect = dynamic_cast<const RectTransform*>(&source);
    auto* copyRect = dynamic_cast<RectTransform*>(&copy);
    if (sourceRect != nullptr && copyRect != nullptr) {
        copyRect->SetAnchorMin(sourceRect->anchorMin());
        copyRect->SetAnchorMax(sourceRect->anchorMax());
        copyRect->SetPivot(sourceRect->pivot());
        copyRect->SetSizeDelta(sourceRect->sizeDelta());
    }
    // Needed for rectangles too: their z is not derived from the layout, and the relayout set off
    // by the anchored position below carries it through unchanged.
    copy.SetLocalPosition(source.localPosition());
    copy.SetLocalRotation(source.localRotation());
    copy.SetLocalScale(source.localScale());
    if (sourceRect != nullptr && copyRect != nullptr) {
        // Last: the anchored position places the rectangle in whatever parent it gets.
        copyRect->SetAnchoredPosition(sourceRect->anchoredPosition());
    }
}

class Copier {
  public:
    void CopyObject(const SceneObject& source, SceneObject& copy) {
        // Object and transform get separate entries, so a reference to either one can be
        // redirected.
        map_.Add(source, copy);
        map_.Add(*source.transform(), *copy.transform());
        copy.SetActive(source.activeSelf());
        copy.SetLayer(source.layer());
        copy.SetTag(source.tag());
        // Set before any child copy exists, so the layout setters have no children to lay out
        // again yet.
        CopyPose(*source.transform(), *copy.transform());
        for (const Ref<Behaviour>& behaviour : source.GetBehaviours<Behaviour>()) {
            CopyBehaviour(*behaviour.Get(), copy);
        }
        const Ref<Transform> sourceTransform = source.transform();
        for (int i = 0; i < sourceTransform->childCount(); ++i) {
            const SceneObject& child = *sourceTransform->GetChild(i)->sceneObject();
            // Children are made in source order under the copy's transform, which keeps the child
            // order. The new child is already parented when its own pose is copied, so a rectangle
            // is placed in its parent's copied rectangle.
            const Ref<SceneObject> childCopy =
                SceneObject::Create(child.name(), copy.transform(), KindOf(child));
            CopyObject(child, *childCopy);
        }
    }

    // Runs once, after CopyObject has returned for the root. With children A and B, a field on A
    // that refers to B finds B's copy here; while A was being built, B had no entry in the map.
    void CopyFields() {
        for (const CopiedBehaviour& behaviour : behaviours_) {
            behaviour.type->copyFields(*behaviour.source, *behaviour.copy, map_);
        }
    }

  private:
    void CopyBehaviour(const Behaviour& source, SceneObject& owner) {
        const BehaviourType* type = BehaviourType::Find(typeid(source));
        ZELTO_ASSERT(type != nullptr, "copying a behaviour whose type is not registered (TypeRegistry)");
        // Where the assert lets execution go on, the behaviour gets neither a map entry nor a
        // field pass, and the rest of the tree is still copied.
        if (type == nullptr) {
            Log::Error("Instantiate: " + source.TypeName() + " on " +
                       SceneGraph::PathOf(*source.sceneObject()) +
                       " is not a registered type; the copy goes without it");
            return;
        }
        const Ref<Behaviour> copy = type->create();
        SceneGraph::AttachBehaviour(owner, copy);
        // Set while the tree is dormant, so a disabled behaviour is already off when the copy
        // wakes.
        copy->SetEnabled(source.enabled());
        map_.Add(source, *copy);
        behaviours_.push_back({&source, copy.Get(), type});
    }

    CopyMap map_;
    /// In the order they were made; the copies are held by their objects.
    std::vector<CopiedBehaviour> behaviours_;
};

/// Discards a detached copy unless released, so a throw leaves nothing behind.
class DiscardGuard {
  public:
    explicit DiscardGuard(Ref<SceneObject> root) : root_(std::move(root)) {}
    ~DiscardGuard() {
        if (root_) {
            SceneGraph::Discard(root_);
        }
    }
    DiscardGuard(const DiscardGuard&) = delete;
    DiscardGuard& operator=(const DiscardGuard&) = delete;
    // Empties the guard, so its destructor finds nothing to discard and the caller takes over the
    // tree.
    [[nodiscard]] Ref<SceneObject> Release() noexcept { return std::exchange(root_, nullptr); }

  private:
    Ref<SceneObject> root_;
};

}  // namespace

Ref<SceneObject> TreeCopy::Copy(const SceneObject& source) {
    ZELTO_ASSERT(!source.isDestroyed(), "copying a destroyed object");
    const Ref<SceneObject> root = SceneGraph::CreateDetachedRoot(source.name(), KindOf(source));
    DiscardGuard guard(root);
    Copier copier;
    // The whole tree first, so every reference into it has its copy when the fields are copied.
    copier.CopyObject(source, *root);
    copier.CopyFields();
    return guard.Release();
}

}  // namespace Engine::detail
