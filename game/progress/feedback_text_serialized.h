#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/render/text_mesh.h"
#include "integration/serialized_component.h"

#include <string>
#include <vector>

namespace ZeltoGame::SerializedComponents::UI {

/// Makes its object a floating feedback text: adds a FeedbackTextComp with these settings, starting
/// to rise from the object's position when it is bound.
class FeedbackTextSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    /// The text mesh shown (its object may be inactive: showing the text activates it).
    Engine::Ref<Engine::TextMesh> text;
    Engine::Color plusColor = Engine::Color::white;
    Engine::Color minusColor = Engine::Color::white;
    std::vector<std::string> hitMessages;
    std::vector<std::string> missedMessage;
    ZELTO_REFLECT(FeedbackTextSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent),
                  (text, plusColor, minusColor, hitMessages, missedMessage))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;

    /// The load-time check of a file's feedback text: the text mesh is set and both message lists
    /// hold a message (Engine::ContentError otherwise).
    static void CheckContent(FeedbackTextSerialized& authoring);
};

}  // namespace ZeltoGame::SerializedComponents::UI
