#pragma once

#include "engine/assets/template.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "integration/scene_object_entity.h"

#include <vector>

namespace Zelto::ZeltoEcsIntegration {

/// The pool of bound views of one template: deactivated copies under a container, handed out last
/// in, first out, instead of a new copy per entity and its destruction with the entity. It has no size
/// limit and makes no view in advance. Made by PoolManager; a view's `owner` names its pool.
///
/// Every view is copied from the pool's private copy of the template, which stays deactivated, so a
/// view's behaviours wake at its first activation, before it is bound.
class SceneObjectEntityPool {
  public:
    /// Copies `entityTemplate` under `container` without waking it and keeps the copy, deactivated, as
    /// the pool's own template. The template's root must carry a SceneObjectEntity.
    SceneObjectEntityPool(const Engine::Ref<Engine::Template>& entityTemplate,
                          Engine::Ref<Engine::Transform> container);
    /// Forgets every view it made: their `owner` goes back to null, so an entity destroyed later
    /// destroys its view instead of parking it.
    ~SceneObjectEntityPool();
    SceneObjectEntityPool(const SceneObjectEntityPool&) = delete;
    SceneObjectEntityPool& operator=(const SceneObjectEntityPool&) = delete;

    /// The view parked last (views destroyed while parked are passed over and dropped), or else a new
    /// copy of the private template under the container, whose root's binding behaviour it returns.
    /// The view's `owner` is this pool; the view is still deactivated, for the caller to place and
    /// activate.
    [[nodiscard]] Engine::Ref<SceneObjectEntity> GetView();
    /// Parks a view: `entity` becomes `Entity::Null`, its object is deactivated and goes back under
    /// the container (keeping its local pose), and it is listed for reuse. An entity still bound to it
    /// lets go of it (as after Unbind), so its own end later leaves the view to its next user. A view
    /// parked already, or one that was destroyed, is left as it is.
    void ReleaseView(const Engine::Ref<SceneObjectEntity>& view);

    /// The private, deactivated copy every view is made from.
    [[nodiscard]] const Engine::Ref<Engine::SceneObject>& templateObject() const noexcept {
        return template_;
    }
    /// The parent of the private copy and of the views.
    [[nodiscard]] const Engine::Ref<Engine::Transform>& container() const noexcept { return container_; }
    /// Parked views, the next one to hand out last.
    [[nodiscard]] const std::vector<Engine::Ref<SceneObjectEntity>>& availableViews() const noexcept {
        return availableViews_;
    }

  private:
    Engine::Ref<Engine::SceneObject> template_;
    Engine::Ref<Engine::Transform> container_;
    std::vector<Engine::Ref<SceneObjectEntity>> availableViews_;
    /// Every view it made, parked or not, so it can let go of them when it goes.
    std::vector<Engine::Ref<SceneObjectEntity>> made_;
};

}  // namespace Zelto::ZeltoEcsIntegration
