/*
 * Ties an element's entity to its board's entity. FillFromFile refuses an owner that is unset or
 * whose object has no SceneObjectEntity, and AddComponent relies on both when it copies that
 * binding's entity into the new GridPositionComp.
 */
#include "game/templates/grid/grid_position_serialized.h"

#include "base/assert.h"
#include "engine/assets/errors.h"
#include "engine/scene/scene_object.h"
#include "game/templates/grid/grid_position_comp.h"
#include "integration/scene_object_entity.h"

void GridPositionSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    ZELTO_ASSERT(owner, "a grid element needs its board");
    const Engine::Ref<Zelto::ZeltoEcsIntegration::SceneObjectEntity> board =
        owner->sceneObject()->GetBehaviour<Zelto::ZeltoEcsIntegration::SceneObjectEntity>();
    ZELTO_ASSERT(board, "a grid element's board must be bound (a SceneObjectEntity on its object)");
    // Every entity of the binding exists before any authoring behaviour runs.
    auto& comp = entity.AddComponent<ZeltoGame::Templates::Grid::GridPositionComp>();
    // Only the entity is stored, so the board's GridComp need not exist yet; GridSystem fetches it
    // when it wakes.
    comp.grid = board->entity;
    comp.gridPos = {0, 0};
}

void GridPositionSerialized::FillFromFile(GridPositionSerialized& authoring) {
    if (!authoring.owner) {
        throw Engine::ContentError("owner", "a grid element needs the board it belongs to");
    }
    // The same lookup as in AddComponent, so a bad scene gives an error naming the field instead
    // of a failed assert.
    if (!authoring.owner->sceneObject()->GetBehaviour<Zelto::ZeltoEcsIntegration::SceneObjectEntity>()) {
        throw Engine::ContentError("owner",
                                   "the board's object has no SceneObjectEntity, so it is never bound");
    }
}
