#pragma once

#include "engine/core/ref.h"
#include "engine/render/text_mesh.h"

namespace ZeltoGame::UI {

/// A world-space text label.
struct RichTextComp {
    Engine::Ref<Engine::TextMesh> text;
};

}  // namespace ZeltoGame::UI
