#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "integration/scene_object_entity.h"
#include "integration/serialized_component.h"

namespace ZeltoGame::SerializedComponents {

/// Makes its object the button of a barrier: adds a TriggerButtonComp, not activated, naming the
/// barrier's entity (known when the button is bound, since every object of a level gets its entity
/// before any is bound) and these settings.
class PlatformButtonSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
  public:
    /// The barrier's binding behaviour.
    Engine::Ref<Zelto::ZeltoEcsIntegration::SceneObjectEntity> actionGoe;
    /// The button's look; a hit binds its object to an entity of its own.
    Engine::Ref<Engine::Renderer> renderer;
    /// Shown once hit.
    Engine::Ref<Engine::Material> grayMaterial;
    /// Played on the hit.
    Engine::Ref<Engine::ParticleSystem> particle;
    ZELTO_REFLECT(PlatformButtonSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent),
                  (actionGoe, renderer, grayMaterial, particle))

    void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& world) override;

    /// The load-time check of a file's button (Engine::ContentError otherwise): all four settings are
    /// set; the renderer sits on an object of its own that carries no binding or authoring behaviour
    /// (binding it on a hit would run them a second time); the button is not inside its barrier
    /// (opening the barrier destroys every collider in it, and its fading the whole barrier).
    static void CheckContent(PlatformButtonSerialized& authoring);
};

}  // namespace ZeltoGame::SerializedComponents
