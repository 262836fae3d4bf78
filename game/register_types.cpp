#include "game/register_types.h"

#include "engine/assets/type_registry.h"
#include "game/camera/camera_feature.h"
#include "game/content/level_file_check.h"
#include "game/level_controller.h"
#include "game/levels/levels_feature.h"
#include "game/popups/popups_feature.h"
#include "game/progress/progress_feature.h"
#include "game/ride/ride_feature.h"
#include "game/shared/level_settings_mono.h"
#include "game/shared/template_references.h"
#include "game/targets/targets_feature.h"
#include "game/throw/throw_feature.h"

namespace ZeltoGame {

void RegisterTypes() {
    using Engine::TypeRegistry;

    // The rules a whole level or boot scene keeps.
    TypeRegistry::RegisterFileCheck(&Content::CheckFile);

    // Level controllers and the level's shared records.
    TypeRegistry::Register<LevelController>("LevelController", &LevelController::CheckContent);
    TypeRegistry::Register<SharedData::LevelSettingsMono>("LevelSettingsMono");
    TypeRegistry::Register<SharedData::TemplateReferences>("TemplateReferences");

    // Each feature's own behaviours. Names are looked up, never listed, so the order is free.
    RegisterThrowTypes();
    RegisterRideTypes();
    RegisterTargetTypes();
    RegisterProgressTypes();
    RegisterCameraTypes();
    RegisterPopupTypes();
    RegisterLevelTypes();
}

}  // namespace ZeltoGame
