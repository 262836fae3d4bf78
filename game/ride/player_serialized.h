#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/assets/template.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/scene/transform.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::SerializedComponents {

/// Makes its object the character: adds a PlayerComp with these settings, no newspaper in the hand,
/// `upgradeValue` as the starting progress and vehicle order 0.
class PlayerSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    Engine::Ref<Engine::Template> pointTrajectoryTemplate;
    Engine::Ref<Engine::Template> newspaperEntityTemplate;
    /// The starting progress.
    float upgradeValue = 0.0f;
    Engine::Ref<Engine::Transform> ragdollParent;
    /// The hand.
    Engine::Ref<Engine::Transform> newspaperTransform;
    /// Where the arc of every throw starts.
    Engine::Ref<Engine::Transform> newspaperStartTransform;
    ZELTO_REFLECT(PlayerSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent),
                  (pointTrajectoryTemplate, newspaperEntityTemplate, upgradeValue, ragdollParent,
                   newspaperTransform, newspaperStartTransform))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;

    /// The load-time check of a file's character: both templates and the three transforms are set
    /// (Engine::ContentError otherwise).
    static void CheckContent(PlayerSerialized& authoring);
};

}  // namespace ZeltoGame::SerializedComponents
