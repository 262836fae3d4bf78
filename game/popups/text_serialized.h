#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::UI {

/// Hands one text label to the ECS: TextComp with `text` when it is set; otherwise RichTextComp with
/// `richText` when that is set; otherwise RichTextUIComp with `richUIText` (set or not).
class TextSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    /// A plain screen text.
    Engine::Ref<Engine::Text> text;
    /// A world-space text.
    Engine::Ref<Engine::TextMesh> richText;
    /// A screen-space rich text (the level label's).
    Engine::Ref<Engine::Text> richUIText;
    ZELTO_REFLECT(TextSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent),
                  (text, richText, richUIText))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;
};

}  // namespace ZeltoGame::UI
