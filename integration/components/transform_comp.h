#pragma once

#include "ecs/storage/component_kinds.h"
#include "engine/core/ref.h"
#include "engine/scene/transform.h"
#include "integration/scene_object_entity.h"

namespace Zelto::ZeltoEcsIntegration::Components {

/// The link of a bound entity to its scene object; every bound entity has one. Its reset hook is how
/// the entity owns the object: when the component is removed or its entity destroyed, the object is
/// destroyed at the end of the frame, or parked in its pool when it came from one. Systems reach the
/// object through `EntityExtensions::GetTransform`.
struct TransformComp : Ecs::IComponentCustomReset<TransformComp> {
    /// The bound object's transform.
    Engine::Ref<Engine::Transform> transform;
    /// The binding behaviour of that object; null after `Unbind`, which leaves the object alone.
    Engine::Ref<SceneObjectEntity> sceneObjectEntity;

    /// When the binding behaviour still exists: a pooled view gets `Entity::Null` and goes back to its
    /// pool; any other object is destroyed with its children at the end of the frame. Then both fields
    /// are cleared.
    static void CustomReset(TransformComp& comp);
};

}  // namespace Zelto::ZeltoEcsIntegration::Components
