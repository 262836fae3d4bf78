#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "game/popups/button_clicked_comp.h"

namespace ZeltoGame::UI {

/// Ends the frame's click events: last in the level's schedule, its after-frame step removes every
/// ButtonClickedComp, so a click lives from its dispatch (before the frame's updates) to the frame's end.
class UIEventSystem final : public Zelto::Ecs::System {
  public:
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<ButtonClickedComp>> buttonFilter{this};

    void LateUpdate() override;
};

}  // namespace ZeltoGame::UI
