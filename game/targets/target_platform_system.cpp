/*
 * Turns the contacts of a frame into crashes at closed barriers and hits on their buttons. The two
 * passes meet in MovablePlatformComp::isActivated: ActivateButton sets it through the button's
 * actionEntity, and the barrier pass skips barriers that have it. Since barriers go first, a
 * player who reaches a barrier in the same frame as its button is hit still crashes.
 */
#include "game/targets/target_platform_system.h"

#include "easing/easing.h"
#include "engine/physics/collider.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene_object.h"
#include "game/progress/ui_changer.h"
#include "game/shared/animation_constants.h"
#include "game/shared/constants.h"
#include "game/system_maker.h"
#include "game/targets/contact_rule.h"
#include "game/targets/detail/crash.h"
#include "game/targets/targets_feature.h"
#include "integration/components/animator_comp.h"
#include "integration/entity_extensions.h"
#include "integration/scene_object_entity.h"
#include "tween/tween_extensions.h"

#include <cstddef>
#include <vector>

namespace ZeltoGame::Systems {

using Zelto::ZeltoEcsIntegration::EntityExtensions;
using Zelto::ZeltoEcsIntegration::SceneObjectEntity;
using Zelto::ZeltoEcsIntegration::Components::AnimatorComp;

void TargetPlatformSystem::Update() {
    HandleTriggeredPlatforms();
    HandleActivatedButtons();
}

void TargetPlatformSystem::HandleTriggeredPlatforms() {
    for (const int i : *triggeredPlatformFilter) {
        // An open barrier may still have contacts to report, but they no longer harm the player.
        if (triggeredPlatformFilter->Get1(i).isActivated) {
            continue;
        }
        for (const Engine::Ref<Engine::Collider>& collider : triggeredPlatformFilter->Get2(i).colliders) {
            const Zelto::Ecs::Entity player = ContactRule::PlayerOf(collider);
            if (player.IsNull()) {
                continue;
            }
            // Nothing on the barrier records the crash, so a player contact on a later frame comes
            // here again. The break below limits it to one call per barrier in a frame, even if
            // several of the player's colliders entered.
            detail::CrashOnEveryContact(*world, *levelState, player, FailureDelay);
            break;
        }
    }
}

void TargetPlatformSystem::HandleActivatedButtons() {
    for (const int i : *activatedButtonFilter) {
        Components::TriggerButtonComp& button = activatedButtonFilter->Get1(i);
        // A button works once: later hits neither replay its effects nor raise the progress.
        if (button.activated) {
            continue;
        }
        for (const Engine::Collision& collision : activatedButtonFilter->Get3(i).collisions) {
            const Zelto::Ecs::Entity newspaper = ContactRule::NewspaperOf(collision.collider);
            if (newspaper.IsNull()) {
                continue;
            }
            button.activated = true;
            activatedButtonFilter->Get2(i).isHit = true;
            ActivateButton(*world, button);
            // The progress rises for the hit itself, even when ActivateButton found the barrier
            // already gone.
            SharedData::UIChanger::ChangeUI(*world, playerFilter->Get1(0), Constants::HitPoint,
                                            EntityExtensions::GetTransform(newspaper)->position());
            break;
        }
    }
}

void TargetPlatformSystem::ActivateButton(Zelto::Ecs::World& world, Components::TriggerButtonComp& button) {
    button.particle->Play();

    const Engine::Ref<Engine::SceneObject> look = button.renderer->sceneObject();
    const Zelto::Ecs::Entity lookEntity = SceneObjectEntity::BindSceneObjectToEntity(world, look);
    // The scale is reset so that the pop starts from a known size. The look swells from 1 to 2,
    // then settles at 1.5 and stays larger than it began.
    look->transform()->SetLocalScale(Engine::Vector3::one);
    Zelto::Tween::TweenExtensions::Tween(lookEntity, false)
        .ScaleTo(0.15f, {2.0f, 2.0f, 2.0f}, &Zelto::Tween::Easing::Linear)
        .ScaleTo(0.15f, {1.5f, 1.5f, 1.5f}, &Zelto::Tween::Easing::Linear)
        .Start();
    button.renderer->SetMaterial(button.grayMaterial);

    // A second button of a barrier already faded away finds its entity gone: nothing to open.
    const Zelto::Ecs::Entity barrier = button.actionEntity;
    if (!barrier.IsAlive()) {
        return;
    }
    // The barrier must carry a MovablePlatformComp and an AnimatorComp, as neither is tested for.
    // Another button of a barrier that is still alive also gets here, setting the flag again and
    // replaying the door animation.
    barrier.GetComponent<Components::MovablePlatformComp>().isActivated = true;
    const std::vector<Engine::Ref<Engine::Collider>> colliders =
        EntityExtensions::GetSceneObject(barrier)->GetBehavioursInChildren<Engine::Collider>();
    // Last found first.
    for (std::size_t k = colliders.size(); k > 0; --k) {
        // Since k is unsigned, the loop counts from size() down to 1 and indexes with k - 1: three
        // colliders go in the order 2, 1, 0. Only the collider behaviours are destroyed, so the
        // barrier's objects remain for the door animation.
        Engine::Destroy(Engine::Ref<Engine::Behaviour>(colliders[k - 1]));
    }
    AnimationConstants::barrier_Play_OpenDoor02_0(*barrier.GetComponent<AnimatorComp>().animator);
}

}  // namespace ZeltoGame::Systems

namespace ZeltoGame {

constinit const SystemMaker TargetPlatformSystemMaker = SystemMaker::Of<Systems::TargetPlatformSystem>();

}  // namespace ZeltoGame
