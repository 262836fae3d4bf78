/*
 * Drives the progress bar, the character's vehicle and the floating texts from components that
 * wait on their own entities. HandleSlider works on one ChangeUiComp per frame: on the change's
 * first frame it compares the order of the character's present progress with currentOrder,
 * swapping the character if they differ, and then moves the bar by the change's timer.
 * CreateNewPlayer records the new order on the new character, so later changes of the same order
 * do not swap again. HandleMovingText advances all floating texts side by side, independently of
 * the bar.
 */
#include "game/progress/player_ui_system.h"

#include "base/assert.h"
#include "ecs/world/dtime.h"
#include "engine/anim/animator.h"
#include "engine/assets/template.h"
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/progress/progress_feature.h"
#include "game/ride/movement_comp.h"
#include "game/shared/constants.h"
#include "game/system_maker.h"
#include "integration/scene_object_entity.h"

#include <algorithm>
#include <cstddef>

namespace ZeltoGame::Systems {
namespace {

using Components::PlayerComp;
using Components::UI::ChangeUiComp;
using Components::UI::CharacterProgressSliderUiComp;
using Engine::Mathf;

/// The animator layer of the character's arms.
constexpr int ArmsLayer = 1;

}  // namespace

int PlayerUISystem::VehicleOrder(float progress) noexcept {
    return std::max(0, Mathf::FloorToInt(progress - Constants::SliderDelta));
}

void PlayerUISystem::Awake() {
    ZELTO_ASSERT(!playerFilter->IsEmpty(), "the level's character, with an animator");
    ZELTO_ASSERT(!sliderFilter->IsEmpty(), "the HUD's progress slider");
    const float progress = playerFilter->Get1(0).progress;
    const int order = VehicleOrder(progress);
    const CharacterProgressSliderUiComp& slider = sliderFilter->Get1(0);
    slider.ChangeColor(order);
    // The bar shows only the fraction within the current step: a progress of 1.5 fills it to 0.5
    // in the colours of order 1.
    slider.UpdateSlider(Mathf::Repeat(progress, 1.0f));
    CreateNewPlayer(order);
}

void PlayerUISystem::Update() {
    if (levelState->IsLevelOver()) {
        return;
    }
    HandleSlider();
    HandleMovingText();
}

void PlayerUISystem::HandleSlider() {
    if (changeUiFilter->IsEmpty()) {
        return;
    }
    // The oldest change plays first. The rows alone do not keep that order: a finished change's row
    // is filled by the last one.
    int oldest = 0;
    // Sequence numbers 7, 5, 6 in rows 0 to 2 leave oldest at 1. The other changes wait, and their
    // timers do not run meanwhile.
    for (int i = 1; i < changeUiFilter->NumberOfEntities(); ++i) {
        if (changeUiFilter->Get1(i).sequenceNumber < changeUiFilter->Get1(oldest).sequenceNumber) {
            oldest = i;
        }
    }
    const Zelto::Ecs::Entity changeEntity = changeUiFilter->GetEntity(oldest);
    ZELTO_ASSERT(!playerFilter->IsEmpty(), "the level's character, with an animator");
    ZELTO_ASSERT(!sliderFilter->IsEmpty(), "the HUD's progress slider");

    auto& change = changeEntity.GetComponent<ChangeUiComp>();
    // Done once per change, on its first frame. The order comes from the character's progress as
    // it stands now, not from the change's own values.
    if (!change.checkOrder) {
        change.checkOrder = true;
        const int order = VehicleOrder(playerFilter->Get1(0).progress);
        if (order != playerFilter->Get1(0).currentOrder) {
            CreateNewPlayer(order);
            ShowVehicleBurst();
            change.changeOrder = true;
            // A gain takes the new colours at once; a loss keeps the old ones while the bar drains
            // and is recoloured at its end.
            if (change.point > 0.0f) {
                sliderFilter->Get1(0).ChangeColor(order);
                sliderFilter->Get1(0).UpdateSlider(0.0f);
            }
        }
    }

    change.timer.Update(Zelto::Ecs::DTime::deltaTime);
    const CharacterProgressSliderUiComp& slider = sliderFilter->Get1(0);
    // From 0.2 to 0.6, the bar stands at 0.4 halfway through the timer.
    slider.UpdateSlider(Mathf::Lerp(change.startValue, change.destValue, change.timer.NormalizedTime()));
    if (change.timer.Done()) {
        // A loss that swapped the vehicle and drained the bar to 0 ends with a full bar in the
        // lower vehicle's colours: from 0.3 it falls to 0, then jumps to 1. The test reads the
        // stored destValue, not the animated value, so the exact comparison does not depend on the
        // timer's rounding.
        if (change.point < 0.0f && change.destValue == 0.0f && change.changeOrder) {
            slider.ChangeColor(VehicleOrder(playerFilter->Get1(0).progress));
            slider.UpdateSlider(1.0f);
        }
        changeEntity.Destroy();
    }
}

void PlayerUISystem::HandleMovingText() const {
    for (const int i : *textMoveFilter) {
        Components::UI::TextMoveComp& move = textMoveFilter->Get3(i);
        move.timer.Update(Zelto::Ecs::DTime::deltaTime);
        const float t = move.timer.NormalizedTime();

        const Components::UI::FeedbackTextComp& feedback = textMoveFilter->Get1(i);
        // Only the alpha is changed, so the hit or miss colour set by UpdateText stays. Halfway
        // through, the alpha is 0.625 and the text is 1.5 above its start.
        Engine::Color color = feedback.text->color;
        color.a = Mathf::Lerp(1.0f, TextEndAlpha, t);
        feedback.text->color = color;
        textMoveFilter->Get2(i).transform->SetPosition(
            Engine::Vector3::Lerp(feedback.startPos, feedback.startPos + Engine::Vector3::up * TextRise, t));

        if (move.timer.Done()) {
            textMoveFilter->GetEntity(i).Destroy();
        }
    }
}

void PlayerUISystem::CreateNewPlayer(int order) {
    const auto& templates = templateReferences->playerEntitiesTemplates;
    // Three templates accept orders 0 to 2. For any other order, or an empty list, the present
    // character stays.
    if (order < 0 || order > static_cast<int>(templates.size()) - 1) {
        return;
    }
    const Zelto::Ecs::Entity old = playerFilter->GetEntity(0);
    const PlayerComp& oldPlayer = playerFilter->Get1(0);
    // Everything the new character needs is copied by value here, because the references to the
    // old components must not be used once the old entity is destroyed.
    const float progress = oldPlayer.progress;
    const auto& oldMovement = old.GetComponent<Components::MovementComp>();
    const Engine::Ref<Engine::Spline> spline = oldMovement.spline;
    const double splinePos = oldMovement.splinePos;
    const Engine::Ref<Engine::Transform> oldTransform = playerFilter->Get2(0).transform;
    const Engine::Vector3 position = oldTransform->position();
    const Engine::Quaternion rotation = oldTransform->rotation();

    // The new character takes up the grab where the old one stood in it.
    const bool aiming = !joystickInputFilter->IsEmpty() && joystickInputFilter->Get1(0).inputStarted;
    float grabTime = 0.0f;
    if (aiming) {
        // A grab 0.4 of the way through resumes at 0.4; if the arms are in another state, the grab
        // starts from 0.
        const Engine::AnimatorStateInfo arms = playerFilter->Get3(0).animator->currentStateInfo(ArmsLayer);
        grabTime = arms.IsName(_grabState) ? arms.normalizedTime : 0.0f;
    }

    // The newspaper in the hand goes with the old character's object; its entity goes with it too,
    // rather than living on without an object.
    if (oldPlayer.newspaperEntity.IsAlive()) {
        oldPlayer.newspaperEntity.Destroy();
    }
    // The old character goes before the new one is made, as the code here reads the character from
    // row 0 of playerFilter.
    old.Destroy();

    const Zelto::Ecs::Entity created = Zelto::ZeltoEcsIntegration::SceneObjectEntity::CreateEntity(
        *world, templates[static_cast<std::size_t>(order)], position, rotation);
    auto& player = created.GetComponent<PlayerComp>();
    player.progress = progress;
    // HandleSlider compares against this value, so it must match the template just made, or the
    // next change would swap again.
    player.currentOrder = order;
    auto& movement = created.GetComponent<Components::MovementComp>();
    movement.spline = spline;
    movement.splinePos = splinePos;
    if (aiming) {
        created.GetComponent<Zelto::ZeltoEcsIntegration::Components::AnimatorComp>().animator->Play(
            _grabState, ArmsLayer, grabTime);
    }
}

void PlayerUISystem::ShowVehicleBurst() const {
    // A level without the effect changes vehicles without it.
    if (!templateReferences->vehicleParticleEffect) {
        return;
    }
    // Called after the swap, which keeps the position, so the burst appears where the old
    // character stood.
    const Engine::Vector3 at =
        playerFilter->Get2(0).transform->position() + Engine::Vector3::up * BurstHeight;
    const Engine::Ref<Engine::SceneObject> burst =
        Engine::Instantiate(templateReferences->vehicleParticleEffect, at, Engine::Quaternion::identity);
    burst->transform()->SetLocalScale(Engine::Vector3::one * BurstScale);
    Engine::Destroy(burst, BurstLifetime);
}

}  // namespace ZeltoGame::Systems

namespace ZeltoGame {

constinit const SystemMaker PlayerUISystemMaker = SystemMaker::Of<Systems::PlayerUISystem>();

}  // namespace ZeltoGame
