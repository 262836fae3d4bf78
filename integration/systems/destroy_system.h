#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "integration/components/destroy_later_comp.h"
#include "integration/components/destroy_out_of_screen_comp.h"
#include "integration/components/transform_comp.h"

namespace Zelto::ZeltoEcsIntegration::Systems {

/// Destroys entities that left the main camera's view and entities whose lifetime ran out, each frame
/// step: first, when there is a main camera, every entity whose DestroyOutOfScreenComp box (centred on
/// its object's world position) lies wholly outside the view, and (camera or none) every one whose
/// object was destroyed from outside the ECS; then every DestroyLaterComp whose
/// `lifeTime` is 0 or less, the others losing the frame time. Bound objects go at the end of the frame.
class DestroySystem final : public Ecs::System {
  public:
    Ecs::Injected<Ecs::Filter<Components::DestroyLaterComp>> destroyLaterFilter{this};
    Ecs::Injected<Ecs::Filter<Components::TransformComp, Components::DestroyOutOfScreenComp>>
        destroyOutOfScreenFilter{this};

    void Update() override;
};

}  // namespace Zelto::ZeltoEcsIntegration::Systems
