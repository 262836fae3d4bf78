/*
 * Rejects an object without a Camera when its content is checked, before the adjustment system has
 * to rely on one in Awake.
 */
#include "game/camera/cam_pos_adjust_serialized.h"

#include "engine/assets/errors.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

template <>
void ZeltoGame::CameraSystems::CamPosAdjustSerialized::CheckContent(ComponentAuthoring& authoring) {
    if (!authoring.sceneObject()->GetBehaviour<Engine::Camera>()) {
        throw Engine::ContentError("", "needs a Camera on its object, the one that backs off");
    }
}
