#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/reflect.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::SerializedComponents::UI {

/// Lets a floating feedback text rise and fade: adds a TextMoveComp with a 1 s timer.
class TextMoveSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    /// How long the text rises and fades, seconds.
    static constexpr float Duration = 1.0f;

    ZELTO_REFLECT(TextMoveSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent), ())

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;
};

}  // namespace ZeltoGame::SerializedComponents::UI
