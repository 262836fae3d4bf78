#include "game/camera/cam_pos_adjust_serialized.h"

#include "game/camera/cam_pos_adjust_comp.h"

namespace ZeltoGame::CameraSystems {

void CamPosAdjustSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<CamPosAdjustComp>() = CamPosAdjustComp{nSteps, maxOffset};
}

}  // namespace ZeltoGame::CameraSystems
