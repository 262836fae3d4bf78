/*
 * Lends out the views of one template and takes them back, so that entities share a small set of
 * scene objects. GetView prefers a parked view and clones the dormant template when none is left;
 * ReleaseView cuts the tie to the entity, switches the object off and parks it. A view in use is
 * missing from availableViews_ but stays in made_, which the destructor walks.
 */
#include "integration/scene_object_entity_pool.h"

#include "base/assert.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_graph.h"
#include "integration/components/transform_comp.h"
#include "lib/extensions/list_extensions.h"

#include <algorithm>
#include <utility>

namespace Zelto::ZeltoEcsIntegration {

SceneObjectEntityPool::SceneObjectEntityPool(const Engine::Ref<Engine::Template>& entityTemplate,
                                             Engine::Ref<Engine::Transform> container)
    : container_(std::move(container)) {
    ZELTO_ASSERT(entityTemplate, "a pool needs a loaded template");
    // Deactivated before it joins the scene, so none of its behaviours wakes.
    template_ = Engine::SceneGraph::CopyDormant(*entityTemplate->root());
    template_->SetActive(false);
    Engine::SceneGraph::AttachUnder(template_, container_);
    Engine::SceneGraph::Wake(*template_);
}

SceneObjectEntityPool::~SceneObjectEntityPool() {
    for (const Engine::Ref<SceneObjectEntity>& view : made_) {
        // A view that names another owner by now, or none, keeps what it has.
        if (view.Get()->owner == this) {
            view.Get()->owner = nullptr;
        }
    }
}

Engine::Ref<SceneObjectEntity> SceneObjectEntityPool::GetView() {
    Engine::Ref<SceneObjectEntity> view;
    // A reference to a destroyed object tests false, so the loop goes on. With A, B and C parked
    // and C destroyed, the first turn drops C and the second returns B, leaving A.
    while (!view && !availableViews_.empty()) {
        view = std::move(ZeltoLib::ListExtensions::ZelLast(availableViews_));
        ZeltoLib::ListExtensions::ZelRemoveLast(availableViews_);
    }
    if (!view) {
        view = Engine::Instantiate(template_, container_)->GetBehaviour<SceneObjectEntity>();
        ZELTO_ASSERT(view, "a pooled template needs a SceneObjectEntity on its root");
        made_.push_back(view);
    }
    view->owner = this;
    return view;
}

void SceneObjectEntityPool::ReleaseView(const Engine::Ref<SceneObjectEntity>& view) {
    // Listing a view twice would hand it to two entities at once.
    if (!view || std::find(availableViews_.begin(), availableViews_.end(), view) != availableViews_.end()) {
        return;
    }
    // Read before the field is nulled below, since it is the only way back to the entity.
    const Ecs::Entity user = view->entity;
    if (user.IsAlive() && user.HasComponent<Components::TransformComp>()) {
        // Released while its entity lives: the entity lets go of the view as Unbind does, so that its
        // later end cannot park the view again from under the view's next user.
        Components::TransformComp& link = user.GetComponent<Components::TransformComp>();
        // The entity may be bound to a different view by now, and that link has to stay.
        if (link.sceneObjectEntity == view) {
            link.sceneObjectEntity = nullptr;
        }
    }
    view->entity = Ecs::Entity::Null;
    const Engine::Ref<Engine::SceneObject> object = view->sceneObject();
    object->SetActive(false);
    object->transform()->SetParent(container_, false);
    availableViews_.push_back(view);
}

}  // namespace Zelto::ZeltoEcsIntegration
