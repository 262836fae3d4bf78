#include "game/camera/follower_cam_serialized.h"

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/camera/follower_cam_comp.h"

namespace ZeltoGame::CameraSystems {

void FollowerCamSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    // The placement stays unset (a zero rotation, not the identity) until FollowerCameraSystem wakes.
    entity.AddComponent<Components::FollowerCamComp>() =
        Components::FollowerCamComp{lookWhereTargetsLooks, Engine::Vector3::zero, Engine::Quaternion{}};
}

}  // namespace ZeltoGame::CameraSystems
