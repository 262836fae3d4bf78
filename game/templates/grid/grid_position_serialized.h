#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "game/templates/grid/grid_serialized.h"
#include "integration/serialized_component.h"

/// Places its object on a board: its entity gets a GridPositionComp naming the board's entity, at cell
/// (0, 0) until GridSystem puts it on the cell under its position.
class GridPositionSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    /// The board; its object must carry a SceneObjectEntity.
    Engine::Ref<ZeltoGame::Templates::Grid::GridSerialized> owner;
    ZELTO_REFLECT(GridPositionSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent), (owner))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;

    /// The scene loader's check: the owner is set and bound.
    static void FillFromFile(GridPositionSerialized& authoring);
};
