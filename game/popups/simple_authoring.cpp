// The authoring behaviours that add one component without settings.
#include "game/popups/continue_button_comp.h"
#include "game/popups/continue_button_serialized.h"
#include "game/popups/level_no_comp.h"
#include "game/popups/level_no_serialized.h"
#include "game/popups/popup_comp.h"
#include "game/popups/popup_serialized.h"
#include "game/popups/restart_button_comp.h"
#include "game/popups/restart_button_serialized.h"
#include "game/popups/sound_toggle_comp.h"
#include "game/popups/sound_toggle_serialized.h"
#include "game/popups/vibration_toggle_comp.h"
#include "game/popups/vibration_toggle_serialized.h"

namespace ZeltoGame::UI {

void RestartButtonSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    // Does nothing by itself: GameUISystem reacts only once ButtonClickedComp joins it on the same
    // entity.
    entity.AddComponent<RestartButtonComp>();
}

void ContinueButtonSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<ContinueButtonComp>();
}

void PopupSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    // `counted` has no default of its own; the empty braces make it false and the child list
    // empty. OpenPopups sets it afterwards, so a popup made elsewhere closes without lowering
    // popupCounter.
    entity.AddComponent<PopupComp>() = PopupComp{};
}

void LevelNoSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    // The label filter also asks for RichTextUIComp, so the entity's TextSerialized must leave
    // `text` and `richText` unset.
    entity.AddComponent<LevelNoComp>();
}

void SoundToggleSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    // Takes effect only beside ToggleComp, whose `enabled` is compared with the stored setting.
    entity.AddComponent<SoundToggleComp>();
}

void VibrationToggleSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<VibrationToggleComp>();
}

}  // namespace ZeltoGame::UI
