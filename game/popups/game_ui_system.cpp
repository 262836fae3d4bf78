/*
 * Turns click components into level changes, popups and settings. A click is an entity holding
 * ButtonClickedComp beside a component that gives it a purpose, and the click filters pair the
 * two. Popups share popupCounter: leaving zero pauses play, coming back to zero schedules Resume.
 * Toggles go through a chain spread over frames: a click flips the state and starts a slide, the
 * end of the slide raises ToggleChangedComp, and the next Update stores it. UpdateSettingUI feeds
 * its own clicks into the same chain.
 */
#include "game/popups/game_ui_system.h"

#include "easing/easing.h"
#include "ecs/world/dtime.h"
#include "ecs/world/system_manager.h"
#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/physics/physics.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/level_controller.h"
#include "game/levels/custom_scene_manager.h"
#include "game/popups/button_comp.h"
#include "game/popups/popups_feature.h"
#include "game/popups/vibration_manager.h"
#include "game/system_maker.h"
#include "integration/components/destroy_later_comp.h"
#include "integration/scene_object_entity.h"
#include "lib/data/data_manager.h"
#include "lib/utils/timer.h"

#include <string>
#include <vector>

namespace ZeltoGame::UI {
namespace {

using Zelto::Ecs::Entity;
using Zelto::ZeltoEcsIntegration::SceneObjectEntity;
using Zelto::ZeltoEcsIntegration::Components::AnimatorComp;
using Zelto::ZeltoEcsIntegration::Components::DestroyLaterComp;
using ZeltoLib::DataManagement::DataManager;

}  // namespace

// A missing key reads as true, the state ToggleSerialized gives a new toggle, so no correcting
// slide is needed before a setting has been stored.
bool GameUISystem::SoundOn() {
    return DataManager::GetBool(SoundOnKey, true);
}

void GameUISystem::SetSoundOn(bool value) {
    DataManager::SetBool(SoundOnKey, value);
}

void GameUISystem::Awake() {
    // Appended rather than "#" + text: GCC 12's release build warns falsely (-Wrestrict) on the latter.
    std::string label = "#";
    label += std::to_string(Game::CustomSceneManager::currentLevel);
    for (const int i : *levelNoFilter) {
        levelNoFilter->Get2(i).text->text = label;
    }
    UpdateSettingUI();
}

void GameUISystem::Update() {
    for ([[maybe_unused]] const int i : *restartButtonClickedFilter) {
        Game::CustomSceneManager::RestartLevel();
    }
    for ([[maybe_unused]] const int i : *continueButtonClickedFilter) {
        Game::CustomSceneManager::LoadNextLevel();
    }
    // Must come before ClickToggles: UpdateSettingUI clicks the new popup's toggles, and
    // UIEventSystem would remove those clicks at the end of the frame before they were seen.
    OpenPopups();
    ClosePopups();
    ClickToggles();
    HandleToggles();
}

void GameUISystem::OpenPopups() {
    for (const int i : *openPopupButtonClickedFilter) {
        // Pauses only on the step from 0 to 1; a second popup raises the count to 2 and leaves the
        // pause as it is.
        if (popupCounter == 0) {
            Engine::Physics::SetAutoSimulation(false);
            manager->DisableSystems(LevelController::GameSystemGroup);
        }
        ++popupCounter;
        const Engine::Ref<Engine::SceneObject> copy =
            Engine::Instantiate(openPopupButtonClickedFilter->Get1(i).popupTemplate);
        const std::vector<Engine::Ref<SceneObjectEntity>> bindings =
            copy->GetBehavioursInChildren<SceneObjectEntity>();
        std::vector<Entity> entities(bindings.size());
        SceneObjectEntity::CreateEntityRecursive(*world, bindings, entities);

        // The template must yield at least one binding, and the first must be the root with
        // PopupSerialized; the loop below starts at 1 to skip it.
        auto& popup = entities.front().GetComponent<PopupComp>();
        popup.counted = true;
        for (std::size_t k = 1; k < entities.size(); ++k) {
            const Entity child = entities[k];
            popup.childEntities.push_back(child);
            if (child.HasComponent<AnimatorComp>()) {
                child.GetComponent<AnimatorComp>().animator->Play(OpenAnim);
            }
        }
        UpdateSettingUI();
    }
}

void GameUISystem::ClosePopups() {
    for (const int i : *closePopupFilter) {
        PopupComp& popup = closePopupFilter->Get1(i);
        // Only the popups this system opened count: one made another way (a level-end popup) closes
        // without taking the count below the open ones.
        if (popup.counted) {
            // Cleared so that another click on the same popup cannot lower the count twice.
            popup.counted = false;
            --popupCounter;
            if (popupCounter == 0) {
                CallLater(CloseAnimDuration, [this] { Resume(); });
            }
        }
        closePopupFilter->Get2(i).animator->Play(CloseAnim);
        for (const Entity child : popup.childEntities) {
            // A child may have gone on its own (a lifetime or a tween of its content): its handle would
            // name whatever entity took its slot.
            if (!child.IsAlive()) {
                continue;
            }
            // Without ButtonComp, ButtonSerialized drops further clicks while the closing
            // animation plays. The children live 0.45 s against the root's 0.5 s, so they are due
            // to go first.
            child.RemoveComponent<ButtonComp>();
            child.AddComponent<DestroyLaterComp>().lifeTime = ChildLifeTime;
        }
        const Entity root = closePopupFilter->GetEntity(i);
        root.AddComponent<DestroyLaterComp>().lifeTime = CloseAnimDuration;
        root.RemoveComponent<ButtonComp>();
    }
}

void GameUISystem::Resume() {
    // A popup opened during the half second of delay has raised the count again, so play stays
    // paused until that one closes.
    if (popupCounter != 0) {
        return;
    }
    Engine::Physics::SetAutoSimulation(true);
    manager->EnableSystems(LevelController::GameSystemGroup);
}

void GameUISystem::ClickToggles() const {
    for (const int i : *toggleClickedFilter) {
        ToggleComp& toggle = toggleClickedFilter->Get1(i);
        toggle.enabled = !toggle.enabled;
        toggleClickedFilter->GetEntity(i).AddComponent<ToggleAnimComp>().timer =
            ZeltoLib::Utils::Timer(ToggleSlideDuration);
    }
}

void GameUISystem::HandleToggles() const {
    // A save that fails has been logged; the switch holds in memory and the next save writes it.
    for (const int i : *vibrationChangedFilter) {
        VibrationManager::SetVibrationOn(vibrationChangedFilter->Get2(i).enabled);
        (void)DataManager::TrySave();
    }
    for (const int i : *soundChangedFilter) {
        SetSoundOn(soundChangedFilter->Get2(i).enabled);
        (void)DataManager::TrySave();
    }
    // The removal sits between the readers above and the slides below: a change raised by a slide
    // in this pass survives until the next Update, which stores it. Removed after the slides, it
    // would never be stored.
    for (const int i : *toggleChangedEventFilter) {
        toggleChangedEventFilter->GetEntity(i).RemoveComponent<ToggleChangedComp>();
    }
    for (const int i : *toggleAnimFilter) {
        ToggleComp& toggle = toggleAnimFilter->Get1(i);
        ZeltoLib::Utils::Timer& timer = toggleAnimFilter->Get2(i).timer;
        timer.Update(Zelto::Ecs::DTime::deltaTime);

        const float knobWidth = toggle.knob->sizeDelta().x;
        const float containerWidth = toggle.knobContainer->sizeDelta().x;
        // Offsets of the knob's middle from the container's right edge. With a knob 40 wide in a
        // container 100 wide, on is -20 and off is 20 - 100 = -80, a travel of 60.
        const Engine::Vector2 onPosition(-knobWidth / 2.0f, 0.0f);
        const Engine::Vector2 offPosition(knobWidth / 2.0f - containerWidth, 0.0f);
        const float s = Engine::Mathf::Clamp01(Zelto::Tween::Easing::SmoothStart2(timer.NormalizedTime()));
        toggle.knob->SetAnchoredPosition(toggle.enabled ? Engine::Vector2::Lerp(offPosition, onPosition, s)
                                                        : Engine::Vector2::Lerp(onPosition, offPosition, s));

        if (timer.Done()) {
            // The bar and knob keep their previous look during the slide and change only when it
            // ends.
            toggle.barImage->color = toggle.enabled ? toggle.barActiveColor : toggle.barInactiveColor;
            toggle.knobImage->sprite = toggle.enabled ? toggle.knobActiveSprite : toggle.knobInactiveSprite;
            const Entity entity = toggleAnimFilter->GetEntity(i);
            entity.RemoveComponent<ToggleAnimComp>();
            entity.AddComponent<ToggleChangedComp>().enabled = toggle.enabled;
        }
    }
}

void GameUISystem::UpdateSettingUI() const {
    const bool vibrationOn = VibrationManager::VibrationOn();
    for (const int i : *vibrationToggleFilter) {
        // With the setting stored as off, a new toggle (enabled) is clicked, flips to off and
        // slides; its change then stores off again, so the setting itself is unaltered. Toggles
        // that agree are left alone.
        if (vibrationToggleFilter->Get2(i).enabled != vibrationOn) {
            vibrationToggleFilter->GetEntity(i).AddComponent<ButtonClickedComp>();
        }
    }
    const bool soundOn = SoundOn();
    for (const int i : *soundToggleFilter) {
        if (soundToggleFilter->Get2(i).enabled != soundOn) {
            soundToggleFilter->GetEntity(i).AddComponent<ButtonClickedComp>();
        }
    }
}

}  // namespace ZeltoGame::UI

namespace ZeltoGame {

// constinit guarantees constant initialisation, so code in another source file can use the maker
// without depending on the order of static initialisers.
constinit const SystemMaker GameUISystemMaker = SystemMaker::Of<UI::GameUISystem>();

}  // namespace ZeltoGame
