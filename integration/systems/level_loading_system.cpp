/*
 * Collects the active binding behaviours and passes them to CreateEntityRecursive as one batch.
 */
#include "integration/systems/level_loading_system.h"

#include "engine/scene/find.h"
#include "integration/scene_object_entity.h"

#include <vector>

namespace Zelto::ZeltoEcsIntegration::Systems {

void LevelLoadingSystem::Awake() {
    const std::vector<Engine::Ref<SceneObjectEntity>> bindings = Engine::FindAllActive<SceneObjectEntity>();
    // Sized up front, one entity slot for each binding at the same index.
    std::vector<Ecs::Entity> entities(bindings.size());
    SceneObjectEntity::CreateEntityRecursive(*world, bindings, entities);
}

}  // namespace Zelto::ZeltoEcsIntegration::Systems
