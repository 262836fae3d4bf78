/*
 * Strips ButtonClickedComp after the updates, so that GameUISystem acts on a click once and not
 * again in every following frame.
 */
#include "game/popups/ui_event_system.h"

#include "game/popups/popups_feature.h"
#include "game/system_maker.h"

namespace ZeltoGame::UI {

void UIEventSystem::LateUpdate() {
    for (const int i : *buttonFilter) {
        buttonFilter->GetEntity(i).RemoveComponent<ButtonClickedComp>();
    }
}

}  // namespace ZeltoGame::UI

namespace ZeltoGame {

constinit const SystemMaker UIEventSystemMaker = SystemMaker::Of<UI::UIEventSystem>();

}  // namespace ZeltoGame
