#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/scene/scene_object.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::SerializedComponents {

/// Makes its object a newspaper: hides the trail (shown from the release on) and adds a NewspaperComp
/// holding it.
class NewspaperSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    /// The trail effect, a child of the newspaper.
    Engine::Ref<Engine::SceneObject> trail;
    ZELTO_REFLECT(NewspaperSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent), (trail))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;

    /// The load-time check of a file's newspaper: the trail is set, and a kinematic rigid body sits
    /// on the newspaper's own object, as the flight moves it (Engine::ContentError otherwise).
    static void CheckContent(NewspaperSerialized& authoring);
};

}  // namespace ZeltoGame::SerializedComponents
