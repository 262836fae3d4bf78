/*
 * Shares the level's settings, state and template references with its systems through the system
 * manager, then adds the systems from the schedule.
 */
#include "game/level_controller.h"

#include "base/assert.h"
#include "ecs/world/system_manager.h"
#include "engine/assets/errors.h"
#include "engine/scene/find.h"
#include "game/level_schedule.h"

namespace ZeltoGame {

void LevelController::CheckContent(LevelController& controller) {
    if (!controller.templateReferences) {
        throw Engine::ContentError("templateReferences", "the level's TemplateReferences is not set");
    }
}

void LevelController::OnInject() {
    // Without an active settings object the search comes back empty and the controller's own
    // default settings are injected instead.
    levelSettingsMono_ = Engine::FindFirstActive<SharedData::LevelSettingsMono>();
    systemManager().Inject<SharedData::LevelSettings>(levelSettingsMono_ ? levelSettingsMono_->levelSettings
                                                                         : defaultLevelSettings_);
    systemManager().Inject<SharedData::LevelState>(levelState_);
    // The next line dereferences it; CheckContent refuses an unset reference at load.
    ZELTO_ASSERT(templateReferences, "a level controller pointing at its scene's TemplateReferences");
    systemManager().Inject<SharedData::TemplateReferences>(*templateReferences);
}

void LevelController::AddSystems() {
    // Systems are added in row order, so reordering the schedule's rows reorders registration.
    for (const LevelSchedule::Row& row : LevelSchedule::Rows()) {
        AddSystem(row.maker.Make(), row.groupFlags, row.maker.steps());
    }
}

}  // namespace ZeltoGame
