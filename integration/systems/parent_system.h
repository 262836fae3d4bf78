#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "integration/components/parent_comp.h"
#include "integration/components/parent_transform_comp.h"
#include "integration/components/transform_comp.h"

namespace Zelto::ZeltoEcsIntegration::Systems {

/// Places followers, each frame step: an entity with ParentComp goes to the parent entity's local
/// point `localPosition` in world space, turned to the parent's rotation times `localRotation`, and is
/// destroyed once the parent entity is dead; ParentTransformComp does the same relative to a
/// transform, the entity being destroyed once the transform is gone.
class ParentSystem final : public Ecs::System {
  public:
    Ecs::Injected<Ecs::Filter<Components::ParentComp, Components::TransformComp>> parentFilter{this};
    Ecs::Injected<Ecs::Filter<Components::ParentTransformComp, Components::TransformComp>>
        parentTransformFilter{this};

    void Update() override;
};

}  // namespace Zelto::ZeltoEcsIntegration::Systems
