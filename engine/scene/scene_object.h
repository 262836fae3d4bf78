#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "engine/scene/transform.h"

#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// An object of a scene: a name, an active flag, a layer, a tag, one transform (its pose and place in
/// the hierarchy) and behaviours in attach order. A scene owns its root objects, an object its
/// transform, children and behaviours.
class SceneObject final : public Object {
  public:
    static constexpr int LayerCount = 32;

    /// A new active object: under `parent` (last among its children) or, when `parent` is missing, a
    /// root of the active scene (last among its roots). `kind` chooses a plain or a rectangle transform.
    [[nodiscard]] static Ref<SceneObject> Create(std::string name, const Ref<Transform>& parent = {},
                                                 TransformKind kind = TransformKind::Plain);

    ~SceneObject() override;

    void SetName(std::string name);

    /// The object's own active flag.
    [[nodiscard]] bool activeSelf() const noexcept { return activeSelf_; }
    /// Active itself, every ancestor active, in a loaded scene, and not being destroyed.
    [[nodiscard]] bool activeInHierarchy() const noexcept;
    /// Changes the own flag; behaviours that start or stop running get `Awake`, `OnEnable` or
    /// `OnDisable` at once, depth first in child order and attach order.
    void SetActive(bool active);

    /// 0 to 31; 0 by default.
    [[nodiscard]] int layer() const noexcept { return layer_; }
    void SetLayer(int layer);
    /// "Untagged" by default.
    [[nodiscard]] const std::string& tag() const noexcept { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept { return tag_ == tag; }

    [[nodiscard]] Ref<Transform> transform() const;
    /// The scene its root belongs to; missing for a tree outside every scene and once destroyed.
    [[nodiscard]] Ref<Scene> scene() const;

    /// Makes a `T` from `args` and attaches it last. On an object active in the hierarchy its `Awake`
    /// and `OnEnable` run before this returns; otherwise `Awake` waits for the object's activation.
    template <std::derived_from<Behaviour> T, class... Args>
    Ref<T> AddBehaviour(Args&&... args) {
        Ref<T> behaviour = Ref<T>::Adopt(new T(std::forward<Args>(args)...));
        AttachBehaviour(behaviour);
        return behaviour;
    }

    /// The first behaviour in attach order whose dynamic type is a `T` (a base matches); missing when
    /// there is none. Disabled behaviours and those waiting for their destruction count.
    template <std::derived_from<Behaviour> T>
    [[nodiscard]] Ref<T> GetBehaviour() const {
        for (const Ref<Behaviour>& behaviour : behaviours_) {
            if (T* match = dynamic_cast<T*>(behaviour.Get())) {
                return Ref<T>(match);
            }
        }
        return {};
    }

    /// Every behaviour that is a `T`, in attach order.
    template <std::derived_from<Behaviour> T>
    [[nodiscard]] std::vector<Ref<T>> GetBehaviours() const {
        std::vector<Ref<T>> matches;
        CollectOwn(matches);
        return matches;
    }

    /// Every `T` of this object and its descendants: self first, then depth first in child order, in
    /// attach order on each object. Unless `includeInactive`, objects not active in the hierarchy and
    /// their subtrees are skipped (an inactive object itself gives nothing).
    template <std::derived_from<Behaviour> T>
    [[nodiscard]] std::vector<Ref<T>> GetBehavioursInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> matches;
        if (includeInactive || activeInHierarchy()) {
            CollectInTree(matches, includeInactive);
        }
        return matches;
    }

    /// The first of GetBehavioursInChildren<T>(includeInactive), or missing.
    template <std::derived_from<Behaviour> T>
    [[nodiscard]] Ref<T> GetBehaviourInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> matches = GetBehavioursInChildren<T>(includeInactive);
        return matches.empty() ? Ref<T>() : std::move(matches.front());
    }

    /// The first `T` on this object, then on its parent, and so on up to the root. Unless
    /// `includeInactive`, objects not active in the hierarchy are passed over.
    template <std::derived_from<Behaviour> T>
    [[nodiscard]] Ref<T> GetBehaviourInParent(bool includeInactive = false) const {
        for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
            if (includeInactive || object->activeInHierarchy()) {
                if (Ref<T> match = object->GetBehaviour<T>()) {
                    return match;
                }
            }
        }
        return {};
    }

  private:
    friend class Scene;
    friend class Transform;
    friend class detail::Lifecycle;
    friend class detail::Destruction;
    friend class SceneGraph;

    SceneObject(std::string name, TransformKind kind);

    void AttachBehaviour(const Ref<Behaviour>& behaviour);
    /// Takes the object out of its parent's children or its scene's roots; the result owns it.
    [[nodiscard]] Ref<SceneObject> Detach();
    /// The list that holds the object: the parent's children or the scene's roots; null for a root
    /// outside every scene.
    [[nodiscard]] std::vector<Ref<SceneObject>>* siblings() const noexcept;
    /// Active by its own flag and not being destroyed; ancestors are not looked at.
    [[nodiscard]] bool activeHere() const noexcept { return activeSelf_ && !dying_; }
    /// Its destruction, or an ancestor's, has begun.
    [[nodiscard]] bool beingDestroyed() const noexcept;
    /// The root of the tree this object is in.
    [[nodiscard]] const SceneObject& root() const noexcept;

    template <class T>
    void CollectOwn(std::vector<Ref<T>>& matches) const {
        for (const Ref<Behaviour>& behaviour : behaviours_) {
            if (T* match = dynamic_cast<T*>(behaviour.Get())) {
                matches.emplace_back(match);
            }
        }
    }
    template <class T>
    void CollectInTree(std::vector<Ref<T>>& matches, bool includeInactive) const {
        CollectOwn(matches);
        for (const Ref<SceneObject>& child : children_) {
            if (includeInactive || child->activeHere()) {
                child->CollectInTree(matches, includeInactive);
            }
        }
    }

    Ref<Transform> transform_;
    std::vector<Ref<Behaviour>> behaviours_;
    /// Raw back link; null for a root and after destruction.
    SceneObject* parent_ = nullptr;
    std::vector<Ref<SceneObject>> children_;
    /// Roots only: the scene whose root list holds this object; null for a tree outside every scene.
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    /// Its destruction has begun: it and its subtree count as inactive from then on.
    bool dying_ = false;
    bool destroyQueued_ = false;
};

}  // namespace Engine
