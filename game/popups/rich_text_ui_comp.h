#pragma once

#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace ZeltoGame::UI {

/// A screen-space rich-text label; the level label writes into it.
struct RichTextUIComp {
    Engine::Ref<Engine::Text> text;
};

}  // namespace ZeltoGame::UI
