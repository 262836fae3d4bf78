#pragma once

#include "engine/assets/template.h"
#include "engine/core/ref.h"

namespace ZeltoGame::UI {

/// A click opens a popup made from `popupTemplate` and pauses play while it is open (GameUISystem).
struct PopupButtonComp {
    /// Its root carries a SceneObjectEntity with PopupSerialized.
    Engine::Ref<Engine::Template> popupTemplate;
};

}  // namespace ZeltoGame::UI
