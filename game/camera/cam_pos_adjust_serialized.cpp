#include "game/camera/cam_pos_adjust_serialized.h"

#include "engine/assets/errors.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "game/camera/cam_pos_adjust_comp.h"

namespace ZeltoGame::CameraSystems {

void CamPosAdjustSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<CamPosAdjustComp>() = CamPosAdjustComp{nSteps, maxOffset};
}

void CamPosAdjustSerialized::CheckContent(CamPosAdjustSerialized& authoring) {
    if (!authoring.sceneObject()->GetBehaviour<Engine::Camera>()) {
        throw Engine::ContentError("", "needs a Camera on its object, the one that backs off");
    }
}

}  // namespace ZeltoGame::CameraSystems
