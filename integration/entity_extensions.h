#pragma once

#include "ecs/world/entity.h"
#include "engine/core/ref.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <utility>

namespace Zelto::ZeltoEcsIntegration {

/// The scene object of a bound entity and its relatives. Each takes a live entity with a
/// `TransformComp`.
class EntityExtensions {
  public:
    EntityExtensions() = delete;

    /// The direct children of an entity's transform, in child order, looked up lazily: the transform
    /// is read when an enumeration begins, and every `begin()` starts an enumeration of its own.
    class Children {
      public:
        struct End {};
        class Iterator {
          public:
            [[nodiscard]] Engine::Ref<Engine::Transform> operator*() const {
                return parent_->GetChild(index_);
            }
            Iterator& operator++() noexcept {
                ++index_;
                return *this;
            }
            [[nodiscard]] bool operator!=(End) const { return index_ < parent_->childCount(); }

          private:
            friend class Children;
            explicit Iterator(Engine::Ref<Engine::Transform> parent) : parent_(std::move(parent)) {}
            Engine::Ref<Engine::Transform> parent_;
            int index_ = 0;
        };

        explicit Children(Ecs::Entity entity) noexcept : entity_(entity) {}
        [[nodiscard]] Iterator begin() const;
        [[nodiscard]] static End end() noexcept { return {}; }

      private:
        Ecs::Entity entity_;
    };

    /// The bound object's transform: how systems reach an entity's scene object.
    [[nodiscard]] static Engine::Ref<Engine::Transform> GetTransform(Ecs::Entity entity);
    /// The same transform as a rectangle transform, which it must be.
    [[nodiscard]] static Engine::Ref<Engine::RectTransform> GetRectTransform(Ecs::Entity entity);
    [[nodiscard]] static Engine::Ref<Engine::SceneObject> GetSceneObject(Ecs::Entity entity);
    [[nodiscard]] static Children GetChildren(Ecs::Entity entity) noexcept { return Children(entity); }
    /// Missing for a root object.
    [[nodiscard]] static Engine::Ref<Engine::Transform> GetParentTransform(Ecs::Entity entity);
    /// The child at index 0, which must exist.
    [[nodiscard]] static Engine::Ref<Engine::Transform> GetFirstChildTransform(Ecs::Entity entity);
    /// The parent's object; the object must have a parent.
    [[nodiscard]] static Engine::Ref<Engine::SceneObject> GetParentSceneObject(Ecs::Entity entity);
    [[nodiscard]] static Engine::Ref<Engine::SceneObject> GetFirstChildSceneObject(Ecs::Entity entity);
};

}  // namespace Zelto::ZeltoEcsIntegration
