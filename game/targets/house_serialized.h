#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/scene/scene_object.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::SerializedComponents {

/// Makes its object a house: hides the window light, then adds a HouseComp naming it.
class HouseSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    /// The lit window, shown when the house is hit.
    Engine::Ref<Engine::SceneObject> windowLight;
    ZELTO_REFLECT(HouseSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent), (windowLight))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;

    /// The load-time check of a file's house: the window light is set (Engine::ContentError otherwise).
    static void CheckContent(HouseSerialized& authoring);
};

}  // namespace ZeltoGame::SerializedComponents
