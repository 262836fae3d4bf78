#include "game/level_controller.h"

#include "base/assert.h"
#include "ecs/world/system_manager.h"
#include "engine/assets/errors.h"
#include "engine/scene/find.h"
#include "game/level_schedule.h"
#include "game/system_makers.h"

namespace ZeltoGame {

void LevelController::CheckContent(LevelController& controller) {
    if (!controller.templateReferences) {
        throw Engine::ContentError("templateReferences", "the level's TemplateReferences is not set");
    }
}

void LevelController::OnInject() {
    levelSettingsMono_ = Engine::FindFirstActive<SharedData::LevelSettingsMono>();
    systemManager().Inject<SharedData::LevelSettings>(levelSettingsMono_ ? levelSettingsMono_->levelSettings
                                                                         : defaultLevelSettings_);
    systemManager().Inject<SharedData::LevelState>(levelState_);
    ZELTO_ASSERT(templateReferences, "a level controller pointing at its scene's TemplateReferences");
    systemManager().Inject<SharedData::TemplateReferences>(*templateReferences);
}

void LevelController::AddSystems() {
    const SystemMakers& makers = SystemMakers::OfTheGame();
    for (const LevelSchedule::Entry& entry : LevelSchedule::Entries()) {
        const SystemMakers::Make make = makers.Find(entry.name);
        ZELTO_ASSERT(make != nullptr, "a schedule row that a feature makes (RegisterTypes checks every row)");
        systemManager().AddSystem(make(), entry.groupFlags);
    }
}

}  // namespace ZeltoGame
