#pragma once

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/text_mesh.h"

#include <string>
#include <vector>

namespace ZeltoGame::Components::UI {

/// The floating text shown at a hit or a miss (FeedbackTextSerialized).
struct FeedbackTextComp {
    Engine::Ref<Engine::TextMesh> text;
    /// Where the text starts rising: its object's position when it was bound.
    Engine::Vector3 startPos;
    /// The text's colour after a hit, and after a miss.
    Engine::Color plusColor;
    Engine::Color minusColor;
    /// The messages a hit and a miss choose from; neither may be empty.
    std::vector<std::string> hitMessages;
    std::vector<std::string> missedMessage;

    /// Shows the text: activates its object, sets a message drawn uniformly from the hit messages (or
    /// the missed ones) with the shared random generator, and the plus (or minus) colour.
    void UpdateText(bool isHit) const;
};

}  // namespace ZeltoGame::Components::UI
