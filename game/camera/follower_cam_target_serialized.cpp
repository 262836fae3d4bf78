/*
 * Attaches the marker component when the object's entity is authored; it has no data to fill in.
 */
#include "game/camera/follower_cam_target_serialized.h"

#include "game/camera/follower_cam_target_comp.h"

namespace ZeltoGame::CameraSystems {

void FollowerCamTargetSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<FollowerCamTargetComp>();
}

}  // namespace ZeltoGame::CameraSystems
