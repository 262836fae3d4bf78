#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "game/templates/periodic/periodic_rotate_comp.h"
#include "game/templates/periodic/periodic_translate_comp.h"
#include "integration/components/rigidbody_comp.h"
#include "integration/components/transform_comp.h"

/// Plays the periodic movements every frame step: first every entity with a PeriodicTranslateComp,
/// then every one with a PeriodicRotateComp; entities with a physics body are left alone. Each pose
/// comes from the timer's ping-pong time (0 -> 1 -> 0 over one duration) shaped by the curve, and only
/// then does the looped timer advance by DTime::deltaTime, so the first frame shows the start pose.
/// A position blends between its ends by the curve's value clamped to [0, 1]; a rotation takes the
/// curve's value as it is, so an overshooting curve turns beyond the swing.
class PeriodicTransformationSystem final : public Zelto::Ecs::System {
  public:
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Zelto::ZeltoEcsIntegration::Components::TransformComp,
                                            ZeltoGame::Templates::PeriodicMovement::PeriodicTranslateComp>::
                             Exclude<Zelto::ZeltoEcsIntegration::Components::RigidbodyComp>>
        translateFilter{this};
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Zelto::ZeltoEcsIntegration::Components::TransformComp,
                                            ZeltoGame::Templates::PeriodicMovement::PeriodicRotateComp>::
                             Exclude<Zelto::ZeltoEcsIntegration::Components::RigidbodyComp>>
        rotationFilter{this};

    void Update() override;
};
