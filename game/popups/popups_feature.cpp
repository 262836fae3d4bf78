/*
 * Registers the popup and settings behaviours under fixed names.
 */
#include "game/popups/popups_feature.h"

#include "engine/assets/type_registry.h"
#include "game/popups/button_serialized.h"
#include "game/popups/continue_button_serialized.h"
#include "game/popups/level_no_serialized.h"
#include "game/popups/popup_button_serialized.h"
#include "game/popups/popup_serialized.h"
#include "game/popups/restart_button_serialized.h"
#include "game/popups/sound_toggle_serialized.h"
#include "game/popups/text_serialized.h"
#include "game/popups/toggle_serialized.h"
#include "game/popups/vibration_manager.h"
#include "game/popups/vibration_toggle_serialized.h"

namespace ZeltoGame {

void RegisterPopupTypes() {
    using Engine::TypeRegistry;
    // The only entry with a second argument: FillButtons completes a loaded behaviour whose
    // `buttons` list is empty, so that AddComponent has widgets to listen to.
    TypeRegistry::Register<UI::ButtonSerialized>("ButtonSerialized", &UI::ButtonSerialized::FillButtons);
    // The names here are plain literals, not derived from the types: renaming a class leaves its
    // registered name as it was, and the two have to be kept in step by hand.
    TypeRegistry::Register<UI::RestartButtonSerialized>("RestartButtonSerialized");
    TypeRegistry::Register<UI::ContinueButtonSerialized>("ContinueButtonSerialized");
    TypeRegistry::Register<UI::PopupButtonSerialized>("PopupButtonSerialized");
    TypeRegistry::Register<UI::PopupSerialized>("PopupSerialized");
    TypeRegistry::Register<UI::LevelNoSerialized>("LevelNoSerialized");
    TypeRegistry::Register<UI::TextSerialized>("TextSerialized");
    TypeRegistry::Register<UI::ToggleSerialized>("ToggleSerialized");
    TypeRegistry::Register<UI::SoundToggleSerialized>("SoundToggleSerialized");
    TypeRegistry::Register<UI::VibrationToggleSerialized>("VibrationToggleSerialized");
    TypeRegistry::Register<VibrationManager>("VibrationManager");
}

}  // namespace ZeltoGame
