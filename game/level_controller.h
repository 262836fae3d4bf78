#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "game/shared/level_settings.h"
#include "game/shared/level_settings_mono.h"
#include "game/shared/level_state.h"
#include "game/shared/template_references.h"
#include "integration/easy_level_controller.h"

namespace ZeltoGame {

/// The level controller of every playable level scene: it registers the level's systems in the
/// order of its frame schedule (LevelSchedule) and shares the level's records with them: the
/// LevelSettings (the first active LevelSettingsMono's, or the defaults), a new LevelState, and the
/// scene's TemplateReferences. Everything else (the world, the manager, driving them from the
/// engine's callbacks) is EasyLevelController's.
class LevelController final : public Zelto::ZeltoEcsIntegration::EasyLevelController {
  public:
    /// The group of systems that no group switch turns off.
    static constexpr int GenericSystemGroup = 0;
    /// The group bit of the gameplay systems, switched off and on as a block while popups are open.
    static constexpr int GameSystemGroup = 2;

    /// The level scene's TemplateReferences; a scene file must set it.
    Engine::Ref<SharedData::TemplateReferences> templateReferences;
    ZELTO_REFLECT(LevelController, (), (templateReferences))

    /// The load-time check of a file's controller: `templateReferences` is set (Engine::ContentError
    /// otherwise).
    static void CheckContent(LevelController& controller);

    /// The level's state as its systems share it.
    [[nodiscard]] const SharedData::LevelState& levelState() const noexcept { return levelState_; }

  protected:
    void OnInject() override;
    void AddSystems() override;

  private:
    /// What the systems get when the scene has no LevelSettingsMono.
    SharedData::LevelSettings defaultLevelSettings_;
    /// The LevelSettingsMono whose settings the systems got, kept while they may read them.
    Engine::Ref<SharedData::LevelSettingsMono> levelSettingsMono_;
    SharedData::LevelState levelState_;
};

}  // namespace ZeltoGame
