#pragma once

#include "engine/assets/template.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/scene/behaviour.h"

#include <vector>

namespace ZeltoGame::SharedData {

/// The templates a level makes things from, authored once per level scene and shared by the game's
/// systems (injected by the level controller, which points at it).
class TemplateReferences final : public Engine::Behaviour {
  public:
    /// Shown when the level is completed.
    Engine::Ref<Engine::Template> levelCompletePopupTemplate;
    /// Shown when the level has failed.
    Engine::Ref<Engine::Template> levelFailedPopupTemplate;
    /// One complete character per vehicle order, in order; the count is the progress maximum.
    std::vector<Engine::Ref<Engine::Template>> playerEntitiesTemplates;
    /// The floating feedback text of a hit or a miss.
    Engine::Ref<Engine::Template> progressTextEntity;
    /// The particle burst of a vehicle change.
    Engine::Ref<Engine::Template> vehicleParticleEffect;
    ZELTO_REFLECT(TemplateReferences, (),
                  (levelCompletePopupTemplate, levelFailedPopupTemplate, playerEntitiesTemplates,
                   progressTextEntity, vehicleParticleEffect))
};

}  // namespace ZeltoGame::SharedData
