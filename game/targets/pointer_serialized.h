#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/scene/scene_object.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::SerializedComponents {

/// Gives its target a marker: hides the marker, then adds a PointerComp naming it, not done.
class PointerSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    /// The marker's object, shown while the target is the nearest one ahead.
    Engine::Ref<Engine::SceneObject> pointer;
    ZELTO_REFLECT(PointerSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent), (pointer))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;

    /// The load-time check of a file's target: the marker is set (Engine::ContentError otherwise).
    static void CheckContent(PointerSerialized& authoring);
};

}  // namespace ZeltoGame::SerializedComponents
