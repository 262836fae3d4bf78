#pragma once

#include "ecs/world/entity.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace ZeltoGame::Components {

/// A button that opens its barrier when a newspaper hits it (PlatformButtonSerialized).
struct TriggerButtonComp {
    /// The barrier's entity.
    Zelto::Ecs::Entity actionEntity;
    /// Hit for good.
    bool activated;
    /// The material shown once hit.
    Engine::Ref<Engine::Material> grayMaterial;
    /// The button's look, on an object of its own.
    Engine::Ref<Engine::Renderer> renderer;
    /// Played on the hit.
    Engine::Ref<Engine::ParticleSystem> particle;
};

}  // namespace ZeltoGame::Components
