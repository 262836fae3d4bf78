/*
 * Hands the authored text mesh, colours and messages to the entity's component, and checks the
 * parts UpdateText cannot do without. The colours have defaults and need no check.
 */
#include "game/progress/feedback_text_serialized.h"

#include "engine/assets/errors.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/progress/feedback_text_comp.h"

namespace ZeltoGame::SerializedComponents::UI {

void FeedbackTextSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    auto& feedback = entity.AddComponent<Components::UI::FeedbackTextComp>();
    feedback.text = text;
    // Read once, at binding: the rise is computed from this fixed point, so it does not follow the
    // object.
    feedback.startPos = sceneObject()->transform()->position();
    feedback.plusColor = plusColor;
    feedback.minusColor = minusColor;
    feedback.hitMessages = hitMessages;
    feedback.missedMessage = missedMessage;
}

void FeedbackTextSerialized::CheckContent(FeedbackTextSerialized& authoring) {
    if (!authoring.text) {
        throw Engine::ContentError("text", "the text mesh is not set");
    }
    // UpdateText asserts that the list it draws from is not empty.
    if (authoring.hitMessages.empty()) {
        throw Engine::ContentError("hitMessages", "a hit needs a message to show");
    }
    if (authoring.missedMessage.empty()) {
        throw Engine::ContentError("missedMessage", "a miss needs a message to show");
    }
}

}  // namespace ZeltoGame::SerializedComponents::UI
