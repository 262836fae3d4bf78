#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "integration/components/simple_mesh_renderer_comp.h"

namespace Zelto::ZeltoEcsIntegration::Systems {

/// Draws every SimpleMeshRendererComp each frame step, for the main camera, rebuilding a changed
/// one's matrix first. While the space key is held it draws nothing and rebuilds nothing.
class SimpleMeshRenderingSystem final : public Ecs::System {
  public:
    Ecs::Injected<Ecs::Filter<Components::SimpleMeshRendererComp>> meshFilter{this};

    void Update() override;
};

}  // namespace Zelto::ZeltoEcsIntegration::Systems
