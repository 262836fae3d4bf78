#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "game/shared/level_state.h"
#include "game/shared/template_references.h"

namespace ZeltoGame::Systems {

/// Ends the level on the first request (PrototypeUtils): it reports the level's start when the
/// level wakes; each frame it counts the earliest completion request down, or, while there is none,
/// the earliest failure request, and once its delay has run out switches itself off for good and
/// ends the level: a completion stores the progress, saves, reports and shows the completion popup; a
/// failure shows the failure popup only. Later requests of a kind change nothing; a completion takes
/// over from a failure still counting down. Requests are never removed.
class PrototypeSystem final : public Zelto::Ecs::System {
  public:
    /// A completion request, on an entity of its own.
    struct LevelCompleteComp {
        /// Seconds left before it acts; tested before it is counted down.
        float delay;
    };
    /// A failure request, on an entity of its own.
    struct LevelFailedComp {
        /// Seconds left before it acts; tested before it is counted down.
        float delay;
    };

    Zelto::Ecs::Injected<Zelto::Ecs::Filter<LevelCompleteComp>> levelCompleteFilter{this};
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<LevelFailedComp>> levelFailedFilter{this};
    Zelto::Ecs::Injected<SharedData::TemplateReferences> templateReferences{this};
    Zelto::Ecs::Injected<SharedData::LevelState> levelState{this};

    void Awake() override;
    void Update() override;
};

}  // namespace ZeltoGame::Systems
