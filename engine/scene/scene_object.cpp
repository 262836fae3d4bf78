/*
 * Keeps the links of an object in the scene tree and its activity, layer and name. An object has a
 * parent, or is a root with a scene, or has neither and is detached; anything that depends on the
 * scene climbs to the root first. Methods that can change what runs write their links or flags
 * first and then call detail::Lifecycle, which brings the callbacks in line. Detach leaves the
 * object without a place, and its caller supplies the next one.
 */
#include "engine/scene/scene_object.h"

#include "base/assert.h"
#include "engine/core/object_access.h"
#include "engine/scene/detail/lifecycle.h"
#include "engine/scene/detail/listeners.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"

#include <algorithm>
#include <utility>

namespace Engine {

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<Transform>& parent, TransformKind kind) {
    // Get() is null only when no parent was given. A destroyed parent still has a pointer, so it
    // reaches the assertion below instead of quietly producing a root.
    if (parent.Get() == nullptr) {
        const Ref<Scene> scene = SceneGraph::ActiveScene();
        ZELTO_ASSERT(scene, "no active scene to create the object in");
        return SceneGraph::CreateRoot(*scene, std::move(name), kind);
    }
    ZELTO_ASSERT(parent, "creating an object under a destroyed parent");
    Ref<SceneObject> object = Ref<SceneObject>::Adopt(new SceneObject(std::move(name), kind));
    SceneObject& owner = *parent->sceneObject_;
    owner.children_.push_back(object);
    object->parent_ = &owner;
    object->transform_->OnParentChanged(false);
    return object;
}

SceneObject::SceneObject(std::string name, TransformKind kind) : Object(std::move(name)) {
    transform_ = kind == TransformKind::Rect ? Ref<Transform>::Adopt(new RectTransform())
                                             : Ref<Transform>::Adopt(new Transform());
    transform_.Get()->sceneObject_ = this;
    ObjectAccess::SetName(*transform_.Get(), this->name());
}

SceneObject::~SceneObject() {
    // Reached while alive only for a tree dropped outside every scene; its parts must not keep a
    // dangling back link.
    for (const Ref<Behaviour>& behaviour : behaviours_) {
        behaviour.Get()->sceneObject_ = nullptr;
        ObjectAccess::MarkDestroyed(*behaviour.Get());
    }
    for (const Ref<SceneObject>& child : children_) {
        // A child still held by another Ref lives on as a detached root.
        child.Get()->parent_ = nullptr;
    }
    if (transform_.Get() != nullptr) {
        transform_.Get()->sceneObject_ = nullptr;
        ObjectAccess::MarkDestroyed(*transform_.Get());
    }
}

void SceneObject::SetName(std::string name) {
    ZELTO_ASSERT(!isDestroyed(), "renaming a destroyed object");
    ObjectAccess::SetName(*this, std::move(name));
    // The transform and the behaviours bear their object's name, so a rename must reach each of
    // them; the object's own name is set first because name() supplies theirs.
    ObjectAccess::SetName(*transform_.Get(), this->name());
    for (const Ref<Behaviour>& behaviour : behaviours_) {
        ObjectAccess::SetName(*behaviour.Get(), this->name());
    }
}

bool SceneObject::activeInHierarchy() const noexcept {
    const SceneObject* object = this;
    // One inactive object on the way up settles the answer. At the root the scene decides, so a
    // detached tree is inactive whatever its flags say.
    while (object->activeHere()) {
        if (object->parent_ == nullptr) {
            return object->scene_ != nullptr && object->scene_->isLoaded();
        }
        object = object->parent_;
    }
    return false;
}

void SceneObject::SetActive(bool active) {
    ZELTO_ASSERT(!isDestroyed(), "activating a destroyed object");
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    detail::Lifecycle::SyncTree(*this);
}

void SceneObject::SetLayer(int layer) {
    ZELTO_ASSERT(layer >= 0 && layer < LayerCount, "layers run from 0 to 31");
    if (layer == layer_) {
        return;
    }
    // Stored before the call, so listeners read the new layer from the object and get the old one
    // as an argument.
    const int previous = std::exchange(layer_, layer);
    detail::Listeners::LayerChanged(*this, previous);
}

Ref<Transform> SceneObject::transform() const {
    return transform_;
}

Ref<Scene> SceneObject::scene() const {
    return Ref<Scene>(root().scene_);
}

void SceneObject::AttachBehaviour(const Ref<Behaviour>& behaviour) {
    ZELTO_ASSERT(!isDestroyed(), "adding a behaviour to a destroyed object");
    ZELTO_ASSERT(behaviour.Get()->sceneObject_ == nullptr, "a behaviour belongs to one object");
    behaviours_.push_back(behaviour);
    behaviour.Get()->sceneObject_ = this;
    ObjectAccess::SetName(*behaviour.Get(), name());
    // Comes last: the sync may run Awake and OnEnable, which then find the owner and the name in
    // place.
    detail::Lifecycle::Sync(*behaviour.Get());
}

Ref<SceneObject> SceneObject::Detach() {
    // Taken before the erase, as the list entry may be the last Ref and the object would otherwise
    // die while this method still uses it.
    Ref<SceneObject> self(this);
    if (std::vector<Ref<SceneObject>>* list = siblings()) {
        std::erase(*list, self);
        SceneGraph::NoteMove();
    }
    parent_ = nullptr;
    scene_ = nullptr;
    return self;
}

// Points at the live list, so Detach can erase from it; null for a detached object.
std::vector<Ref<SceneObject>>* SceneObject::siblings() const noexcept {
    if (parent_ != nullptr) {
        return &parent_->children_;
    }
    return scene_ != nullptr ? &scene_->roots_ : nullptr;
}

bool SceneObject::beingDestroyed() const noexcept {
    for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
        if (object->dying_) {
            return true;
        }
    }
    return false;
}

const SceneObject& SceneObject::root() const noexcept {
    const SceneObject* object = this;
    while (object->parent_ != nullptr) {
        object = object->parent_;
    }
    return *object;
}

}  // namespace Engine
