#include "engine/render/render_module.h"

#include "engine/assets/errors.h"
#include "engine/assets/type_registry.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/detail/render_state.h"
#include "engine/render/gizmo_drawer.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_frame.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

void CheckCamera(Camera& camera) {
    if (!(camera.fieldOfView > 0.0f && camera.fieldOfView < 180.0f)) {
        throw ContentError("fieldOfView", "the angle of view must lie between 0 and 180 degrees");
    }
    if (!(camera.nearClipPlane > 0.0f)) {
        throw ContentError("nearClipPlane", "the near clip plane must lie in front of the camera (above 0)");
    }
    if (!(camera.farClipPlane > camera.nearClipPlane) || !std::isfinite(camera.farClipPlane)) {
        throw ContentError("farClipPlane", "the far clip plane must lie beyond the near one");
    }
}

void CheckParticleSystem(ParticleSystem& system) {
    if (system.maxParticles < 0 || system.maxParticles > ParticleSystem::ParticleLimit) {
        throw ContentError("maxParticles", "must lie within 0 and " +
                                               std::to_string(ParticleSystem::ParticleLimit) + ", got " +
                                               std::to_string(system.maxParticles));
    }
    if (system.burstCount < 0 || system.burstCount > system.maxParticles) {
        throw ContentError("burstCount", "must lie within 0 and maxParticles (" +
                                             std::to_string(system.maxParticles) + "), got " +
                                             std::to_string(system.burstCount));
    }
}

void CheckTextMesh(TextMesh& text) {
    if (!(text.outlineWidth >= 0.0f && text.outlineWidth <= TextMesh::MaxOutlineWidth)) {
        std::ostringstream message;
        message << "must lie within 0 and " << TextMesh::MaxOutlineWidth
                << " (a share of the line's height), got " << text.outlineWidth;
        throw ContentError("outlineWidth", message.str());
    }
}

void RegisterRenderTypes() {
    TypeRegistry::Register<Camera>("Camera", &CheckCamera);
    TypeRegistry::Register<MeshFilter>("MeshFilter");
    TypeRegistry::Register<MeshRenderer>("MeshRenderer");
    TypeRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    TypeRegistry::Register<LineRenderer>("LineRenderer");
    TypeRegistry::Register<TrailRenderer>("TrailRenderer");
    TypeRegistry::Register<ParticleSystem>("ParticleSystem", &CheckParticleSystem);
    TypeRegistry::Register<TextMesh>("TextMesh", &CheckTextMesh);
}

template <class T>
bool Track(std::vector<Ref<T>>& list, Behaviour& behaviour, bool running) {
    auto* match = dynamic_cast<T*>(&behaviour);
    if (match == nullptr) {
        return false;
    }
    if (running) {
        list.emplace_back(match);
    } else {
        std::erase(list, Ref<T>(match));
    }
    return true;
}

void Follow(Behaviour& behaviour, bool running) {
    detail::RenderState& state = detail::State();
    Track(state.cameras, behaviour, running) || Track(state.renderers, behaviour, running) ||
        Track(state.particleSystems, behaviour, running) || Track(state.texts, behaviour, running);
}

/// Which items of `items` `view` draws: those on a layer it sees and not meant for another camera.
template <class Item>
std::vector<int> SeenBy(const Camera& camera, const std::vector<Item>& items) {
    std::vector<int> seen;
    for (std::size_t i = 0; i < items.size(); ++i) {
        bool forThisCamera = true;
        if constexpr (requires { items[i].camera; }) {
            forThisCamera = !items[i].camera || items[i].camera == &camera;
        }
        if (forThisCamera && camera.Sees(items[i].layer)) {
            seen.push_back(static_cast<int>(i));
        }
    }
    return seen;
}

}  // namespace

void RenderModule::Install(ModuleSetup& setup) {
    setup.RegisterTypes(&RegisterRenderTypes);
    setup.RunIn(FrameStage::Rendering, &RenderModule::Render);
}

void RenderModule::OnBehaviourEnabled(Behaviour& behaviour) {
    Follow(behaviour, true);
}

void RenderModule::OnBehaviourDisabled(Behaviour& behaviour) {
    Follow(behaviour, false);
}

void RenderModule::Reset() {
    detail::ResetState();
}

void RenderModule::Render() {
    detail::RenderState& state = detail::State();
    const float now = Time::time();
    const float dt = Time::deltaTime();
    for (const Ref<Renderer>& renderer : std::vector<Ref<Renderer>>(state.renderers)) {
        if (auto* trail = dynamic_cast<TrailRenderer*>(renderer.Get()); trail != nullptr && renderer) {
            trail->Advance(now);
        }
    }
    for (const Ref<ParticleSystem>& system : std::vector<Ref<ParticleSystem>>(state.particleSystems)) {
        if (system) {
            system->Simulate(dt);
        }
    }

    RenderFrame frame;
    Gather(frame);
    if (state.backend) {
        state.backend->Draw(frame);
    }
    state.lastFrame = std::move(frame);

    state.queue.clear();
    state.immediate.clear();
    for (DebugLine& line : state.debugLines) {
        line.remaining -= dt;
    }
    std::erase_if(state.debugLines, [](const DebugLine& line) { return line.remaining <= 0.0f; });
}

void RenderModule::Gather(RenderFrame& frame) {
    detail::RenderState& state = detail::State();
    frame.frame = Time::frameCount();
    for (const Ref<Renderer>& renderer : state.renderers) {
        renderer->AddTo(frame);
    }
    for (const detail::QueuedMesh& queued : state.queue) {
        if (!queued.mesh) {
            continue;
        }
        const MaterialSnapshot look = queued.material ? queued.material->snapshot() : MaterialSnapshot{};
        const int first = queued.subMesh < 0 ? 0 : queued.subMesh;
        const int last = queued.subMesh < 0 ? queued.mesh->subMeshCount() - 1 : queued.subMesh;
        for (int subMesh = first; subMesh <= last; ++subMesh) {
            frame.meshes.push_back({queued.mesh, subMesh, queued.matrix, look, queued.layer, queued.camera});
        }
    }
    for (const Ref<ParticleSystem>& system : state.particleSystems) {
        frame.particleSystems.push_back({system->particles(), system->sceneObject()->layer()});
    }
    for (const Ref<TextMesh>& text : state.texts) {
        frame.texts.push_back({text->text, text->transform()->localToWorldMatrix(), text->color,
                               text->characterSize, text->sceneObject()->layer(), text->bold,
                               text->outlineColor, text->outlineWidth});
    }
    frame.immediate = state.immediate;
    frame.debugLines = state.debugLines;
    if (state.drawGizmos) {
        GizmoSink sink;
        DrawGizmos(sink);
        frame.gizmos = sink.shapes();
    }
    for (const Ref<Camera>& camera : state.cameras) {
        RenderFrame::CameraView view;
        view.camera = camera;
        view.position = camera->transform()->position();
        view.worldToCamera = camera->worldToCameraMatrix();
        view.projection = camera->projectionMatrix();
        view.backgroundColor = camera->backgroundColor;
        view.pixelWidth = camera->pixelWidth();
        view.pixelHeight = camera->pixelHeight();
        view.meshes = SeenBy(*camera, frame.meshes);
        view.lines = SeenBy(*camera, frame.lines);
        view.particleSystems = SeenBy(*camera, frame.particleSystems);
        view.texts = SeenBy(*camera, frame.texts);
        frame.cameras.push_back(std::move(view));
    }
}

}  // namespace Engine
