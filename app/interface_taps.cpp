#include "app/interface_taps.h"

#include "engine/assets/template.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_object.h"
#include "game/popups/popup_button_serialized.h"
#include "game/popups/popup_serialized.h"
#include "game/popups/restart_button_serialized.h"
#include "game/popups/sound_toggle_serialized.h"
#include "game/popups/toggle_serialized.h"
#include "game/popups/vibration_toggle_serialized.h"

#include <cmath>

namespace Zelto::App {
namespace {

using namespace ZeltoGame::UI;

/// Where a popup is tapped to close it: below its panel, clear of its switches.
constexpr Engine::Vector2 BesidePanel{0.5f, 0.1f};

Engine::Ref<Engine::RectTransform> RectangleOf(const Engine::Behaviour& behaviour) {
    return Engine::DynamicRefCast<Engine::RectTransform>(behaviour.transform());
}

/// The rectangle of the first widget on screen whose object carries `Marking` (what a person
/// recognises it by), the widgets being found as they show, not through the level's world.
template <class Marking>
Engine::Ref<Engine::RectTransform> FirstShown() {
    const Engine::Ref<Marking> found = Engine::FindFirstActive<Marking>();
    return found ? RectangleOf(*found) : nullptr;
}

/// The HUD's button that opens the settings (its popup holds switches) or the pause (it holds none).
Engine::Ref<Engine::RectTransform> PopupButton(bool withSwitches) {
    for (const Engine::Ref<PopupButtonSerialized>& button : Engine::FindAllActive<PopupButtonSerialized>()) {
        const Engine::Ref<Engine::Template>& popup = button->popupTemplate;
        if (!popup || !popup->root()) {
            continue;
        }
        const bool switches = !popup->root()->GetBehavioursInChildren<ToggleSerialized>(true).empty();
        if (switches == withSwitches) {
            return RectangleOf(*button);
        }
    }
    return nullptr;
}

int Frames(double seconds, double frameTime) {
    return static_cast<int>(std::lround(seconds / frameTime));
}

}  // namespace

void InterfaceTaps::TryAgain(ScreenTaps& taps) {
    taps.Tap("Try again button", &FirstShown<RestartButtonSerialized>);
}

void InterfaceTaps::Play(ScreenTaps& taps, ScriptAction action, double frameTime) {
    if (action == ScriptAction::Rest) {
        return;
    }
    // The level has just woken: a person looks at it before reaching for a button.
    taps.Wait(Frames(LookSeconds, frameTime));
    if (action == ScriptAction::Pause) {
        taps.Tap("pause button", [] { return PopupButton(false); });
    } else {
        taps.Tap("settings button", [] { return PopupButton(true); });
    }
    taps.Wait(Frames(LookSeconds, frameTime));
    if (action == ScriptAction::Sound) {
        taps.Tap("sound switch", &FirstShown<SoundToggleSerialized>);
        taps.Wait(Frames(SwitchSeconds, frameTime));
    } else if (action == ScriptAction::Vibration) {
        taps.Tap("vibration switch", &FirstShown<VibrationToggleSerialized>);
        taps.Wait(Frames(SwitchSeconds, frameTime));
    }
    taps.Tap("open popup", &FirstShown<PopupSerialized>, BesidePanel);
    taps.Wait(Frames(ResumeSeconds, frameTime));
}

}  // namespace Zelto::App
