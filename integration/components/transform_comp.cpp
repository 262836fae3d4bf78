/*
 * Lets go of a bound entity's scene object; the binding's `owner` decides between pool and
 * destruction.
 */
#include "integration/components/transform_comp.h"

#include "engine/scene/destroy.h"
#include "integration/scene_object_entity_pool.h"

namespace Zelto::ZeltoEcsIntegration::Components {

void TransformComp::CustomReset(TransformComp& comp) {
    if (comp.sceneObjectEntity) {
        SceneObjectEntity& binding = *comp.sceneObjectEntity;
        if (binding.owner != nullptr) {
            // Cleared first, so the view is handed back without naming the old entity.
            binding.entity = Ecs::Entity::Null;
            binding.owner->ReleaseView(comp.sceneObjectEntity);
        } else {
            Engine::Destroy(binding.sceneObject());
        }
    }
    comp.transform = nullptr;
    // A repeated reset then finds nothing to release.
    comp.sceneObjectEntity = nullptr;
}

}  // namespace Zelto::ZeltoEcsIntegration::Components
