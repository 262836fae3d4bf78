#include "game/popups/ui_event_system.h"

namespace ZeltoGame::UI {

void UIEventSystem::LateUpdate() {
    for (const int i : *buttonFilter) {
        buttonFilter->GetEntity(i).RemoveComponent<ButtonClickedComp>();
    }
}

}  // namespace ZeltoGame::UI
