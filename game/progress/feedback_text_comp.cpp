/*
 * Turns the outcome of a throw into a visible message by writing to the text mesh the component
 * refers to.
 */
#include "game/progress/feedback_text_comp.h"

#include "base/assert.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"

namespace ZeltoGame::Components::UI {

void FeedbackTextComp::UpdateText(bool isHit) const {
    ZELTO_ASSERT(text, "a feedback text with its text mesh");
    text->sceneObject()->SetActive(true);
    const std::vector<std::string>& messages = isHit ? hitMessages : missedMessage;
    ZELTO_ASSERT(!messages.empty(), "a feedback text with messages to choose from");
    // With three messages the bounds are 0 and 3, and pick has to be 0, 1 or 2 to index the list.
    const int pick = Engine::Random::Range(0, static_cast<int>(messages.size()));
    text->text = messages.at(static_cast<std::size_t>(pick));
    text->color = isHit ? plusColor : minusColor;
}

}  // namespace ZeltoGame::Components::UI
