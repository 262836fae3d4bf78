// The authoring behaviours that add one component without settings.
#include "game/ui/authoring/continue_button_serialized.h"
#include "game/ui/authoring/level_no_serialized.h"
#include "game/ui/authoring/popup_serialized.h"
#include "game/ui/authoring/restart_button_serialized.h"
#include "game/ui/authoring/sound_toggle_serialized.h"
#include "game/ui/authoring/vibration_toggle_serialized.h"
#include "game/ui/components/continue_button_comp.h"
#include "game/ui/components/level_no_comp.h"
#include "game/ui/components/popup_comp.h"
#include "game/ui/components/restart_button_comp.h"
#include "game/ui/components/sound_toggle_comp.h"
#include "game/ui/components/vibration_toggle_comp.h"

namespace ZeltoGame::UI {

// The world parameter is unnamed because the override's signature requires it while the entity
// alone is enough to add the component.
void RestartButtonSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<RestartButtonComp>();
}

// The reference that AddComponent returns is dropped, as this behaviour has no value to copy into
// the component.
void ContinueButtonSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<ContinueButtonComp>();
}

void PopupSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    // Assigning a fresh PopupComp makes the fields start from the type's own initial values,
    // whatever state AddComponent returned the component in.
    entity.AddComponent<PopupComp>() = PopupComp{};
}

// No level number is written here; the component is left as AddComponent returns it.
void LevelNoSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<LevelNoComp>();
}

void SoundToggleSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    // This adds the component without writing an on or off state to it.
    entity.AddComponent<SoundToggleComp>();
}

void VibrationToggleSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<VibrationToggleComp>();
}

}  // namespace ZeltoGame::UI
