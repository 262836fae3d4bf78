/*
 * Fades activated barriers by their distance to the camera along z and destroys those that have
 * become nearly invisible. No fade state is kept here: progress lives in the material colors,
 * which are read, lowered and written back each frame.
 */
#include "game/targets/camera_fade_away_system.h"

#include "ecs/world/dtime.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "game/system_maker.h"
#include "game/targets/targets_feature.h"

#include <cmath>

namespace ZeltoGame::Systems {

void CameraFadeAwaySystem::LateUpdate() {
    // A level whose camera does not follow the character has nothing to fade against.
    if (camFilter->IsEmpty()) {
        return;
    }
    const float cameraZ = camFilter->Get2(0).transform->position().z;
    for (const int i : *platformFilter) {
        if (!platformFilter->Get1(i).isActivated) {
            continue;
        }
        const Engine::Ref<Engine::Transform>& barrier = platformFilter->Get2(i).transform;
        // Starts opaque, so a barrier that is out of range or has no material to fade is never
        // destroyed below.
        float alpha = 1.0f;
        // Counts on both sides of the camera, limit included: with the camera at z 40, barriers
        // from 30 to 50 fade.
        if (std::abs(cameraZ - barrier->position().z) <= FadeAwayDistance) {
            for (const Engine::Ref<Engine::Renderer>& renderer :
                 barrier->sceneObject()->GetBehavioursInChildren<Engine::Renderer>()) {
                const Engine::Ref<Engine::Material> material = renderer->material();
                if (!material) {
                    continue;
                }
                Engine::Color color = material->color();
                // One unit of alpha per second: at 0.02 seconds a frame, an opaque material drops
                // below 0.05 after 48 frames.
                alpha = Engine::Mathf::MoveTowards(color.a, 0.0f, Zelto::Ecs::DTime::deltaTime);
                color.a = alpha;
                material->SetColor(color);
            }
        }
        if (std::abs(alpha) < FadedAlpha) {
            platformFilter->GetEntity(i).Destroy();
        }
    }
}

}  // namespace ZeltoGame::Systems

namespace ZeltoGame {

constinit const SystemMaker CameraFadeAwaySystemMaker = SystemMaker::Of<Systems::CameraFadeAwaySystem>();

}  // namespace ZeltoGame
