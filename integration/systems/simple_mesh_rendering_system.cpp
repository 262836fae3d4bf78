#include "integration/systems/simple_mesh_rendering_system.h"

#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"

namespace Zelto::ZeltoEcsIntegration::Systems {

void SimpleMeshRenderingSystem::Update() {
    if (Engine::Input::GetKey(Engine::Key::Space)) {
        return;
    }
    const Engine::Ref<Engine::Camera> camera = Engine::Camera::Main();
    for (const int i : *meshFilter) {
        Components::SimpleMeshRendererComp& renderer = meshFilter->Get1(i);
        if (renderer.changed) {
            renderer.matrix4X4 = Engine::Matrix4x4::TRS(renderer.pos, renderer.rot, renderer.scale);
            renderer.changed = false;
        }
        Engine::Graphics::DrawMesh(renderer.mesh, renderer.matrix4X4, renderer.material, renderer.layer,
                                   camera);
    }
}

}  // namespace Zelto::ZeltoEcsIntegration::Systems
