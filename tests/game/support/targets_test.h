#pragma once

#include "ecs/world/entity.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/progress/player_ui_system.h"
#include "game/ride/player_comp.h"
#include "game/targets/pointer_comp.h"
#include "game/targets/pointer_system.h"
#include "integration/components/destroy_out_of_screen_comp.h"
#include "integration/components/rigidbody_comp.h"
#include "integration/scene_object_entity.h"
#include "tests/game/support/throw_test.h"

#include <string_view>

namespace ZeltoGame::Testing {

/// Tests of the targets beside the road, on tests/fixtures/game/scenes/targets_road (a standing
/// character at the origin; a house, a citizen, a bottle, an obstacle and a barrier with its button
/// ahead of it, in that order along z) or targets_ride (a riding character, a barrier and an obstacle
/// on the road). Newspapers are placed flights: copies of the newspaper template, either thrown (handed
/// to physics, with DestroyOutOfScreenComp, as after a real throw) or never thrown (kinematic, as in the
/// hand).
class TargetsTest : public ThrowTest {
  protected:
    /// The character's progress (the character may have been replaced by a vehicle swap).
    [[nodiscard]] static Components::PlayerComp& Player() {
        return LevelSystem<Systems::PointerSystem>().playerFilter->Get1(0);
    }
    [[nodiscard]] static Components::PointerComp& Marker(std::string_view path) {
        return EntityOf(path).GetComponent<Components::PointerComp>();
    }
    /// The floating texts alive in the level.
    [[nodiscard]] static int FeedbackTexts() {
        return LevelSystem<Systems::PlayerUISystem>().textFilter->NumberOfEntities();
    }

    /// A newspaper at `position`. A thrown one flies at `velocity` under gravity; one never thrown
    /// stays kinematic (move it with its transform).
    [[nodiscard]] static Zelto::Ecs::Entity PlaceNewspaper(Engine::Vector3 position, bool thrown,
                                                           Engine::Vector3 velocity = {}) {
        const Zelto::Ecs::Entity newspaper = Zelto::ZeltoEcsIntegration::SceneObjectEntity::CreateEntity(
            World(), Engine::Resources::Load<Engine::Template>("templates/newspaper"), position,
            Engine::Quaternion::identity);
        if (thrown) {
            newspaper.AddComponent<Zelto::ZeltoEcsIntegration::Components::DestroyOutOfScreenComp>()
                .boundSize = {1.0f, 1.0f, 1.0f};
            Engine::Rigidbody& body =
                *newspaper.GetComponent<Zelto::ZeltoEcsIntegration::Components::RigidbodyComp>()
                     .engineRigidbody;
            body.isKinematic = false;
            body.SetVelocity(velocity);
        }
        return newspaper;
    }
};

}  // namespace ZeltoGame::Testing
