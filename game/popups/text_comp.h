#pragma once

#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace ZeltoGame::UI {

/// A plain screen text label.
struct TextComp {
    Engine::Ref<Engine::Text> text;
};

}  // namespace ZeltoGame::UI
