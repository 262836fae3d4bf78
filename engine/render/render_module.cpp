/*
 * Tracks the running render behaviours and turns them into one drawn or stored frame per call.
 * Enabling and disabling both end in Follow, which files a behaviour by kind into the shared
 * detail::RenderState. Render reads those lists, advances trails and particles, then gathers a
 * RenderFrame or stores what a later gathering needs. The check functions are registered with
 * their types and reject a bad field by throwing a ContentError that names it.
 */
#include "engine/render/render_module.h"

#include "engine/assets/errors.h"
#include "engine/assets/type_registry.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/detail/frame_gathering.h"
#include "engine/render/detail/render_state.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// The tests are negated "good" conditions so that NaN, for which these comparisons are false, is
// rejected as well; written as `fieldOfView <= 0.0f` it would slip through.
void CheckCamera(Camera& camera) {
    if (!(camera.fieldOfView > 0.0f && camera.fieldOfView < 180.0f)) {
        throw ContentError("fieldOfView", "the angle of view must lie between 0 and 180 degrees");
    }
    if (!(camera.nearClipPlane > 0.0f)) {
        throw ContentError("nearClipPlane", "the near clip plane must lie in front of the camera (above 0)");
    }
    // An infinite near plane passes the test above but fails here, as no far plane is greater. An
    // infinite far plane needs the isfinite test.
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
    // Relies on maxParticles having been checked first; with maxParticles 0 the only burstCount
    // accepted is 0.
    if (system.burstCount < 0 || system.burstCount > system.maxParticles) {
        throw ContentError("burstCount", "must lie within 0 and maxParticles (" +
                                             std::to_string(system.maxParticles) + "), got " +
                                             std::to_string(system.burstCount));
    }
    if (!(system.startSpeedSpread >= 0.0f && system.startSpeedSpread <= 1.0f)) {
        throw ContentError("startSpeedSpread", "must lie within 0 and 1 (a share of startSpeed), got " +
                                                   std::to_string(system.startSpeedSpread));
    }
    if (!(system.endSizeScale >= 0.0f) || !std::isfinite(system.endSizeScale)) {
        throw ContentError("endSizeScale", "must be 0 or more (a share of startSize), got " +
                                               std::to_string(system.endSizeScale));
    }
}

/// The shortest text that reads back as `value`: a width just past the limit does not show as the
/// limit itself.
std::string Shortest(float value) {
    // 32 characters hold the shortest form of any float, so the error code is not read. The float
    // just above 0.25 gives 0.25000003, where std::to_string would give 0.250000.
    std::array<char, 32> text{};
    const std::to_chars_result written = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), written.ptr);
}

void CheckTextMesh(TextMesh& text) {
    if (!(text.outlineWidth >= 0.0f && text.outlineWidth <= TextMesh::MaxOutlineWidth)) {
        throw ContentError("outlineWidth", "must lie within 0 and " + Shortest(TextMesh::MaxOutlineWidth) +
                                               " (a share of the line's height), got " +
                                               Shortest(text.outlineWidth));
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

// Adding does not look for an existing entry, so a start must be reported once; removal erases
// every equal entry and leaves the rest in order.
template <class T>
void Keep(std::vector<Ref<T>>& list, T& behaviour, bool running) {
    if (running) {
        list.emplace_back(&behaviour);
    } else {
        std::erase(list, Ref<T>(&behaviour));
    }
}

}  // namespace

RenderModule::RenderModule() {
    // This order is the numbering Follow switches on, from Camera as 0 to TextMesh as 4.
    // TrailRenderer stands before its base Renderer to get a number of its own. Reordering the
    // list breaks the casts there.
    Track<Camera, TrailRenderer, Renderer, ParticleSystem, TextMesh>();
}

void RenderModule::Install(ModuleSetup& setup) {
    setup.RegisterTypes(&RegisterRenderTypes);
    setup.RunIn(FrameStage::Rendering, "cameras draw", &RenderModule::Render);
}

void RenderModule::OnBehaviourEnabled(Behaviour& behaviour) {
    Follow(behaviour, true);
}

void RenderModule::OnBehaviourDisabled(Behaviour& behaviour) {
    Follow(behaviour, false);
}

void RenderModule::Follow(Behaviour& behaviour, bool running) const {
    detail::RenderState& state = detail::State();
    switch (KindOf(behaviour)) {
        case 0:
            Keep(state.cameras, static_cast<Camera&>(behaviour), running);
            break;
        case 1:
            Keep(state.trails, static_cast<TrailRenderer&>(behaviour), running);
            Keep(state.renderers, static_cast<Renderer&>(behaviour), running);
            break;
        case 2:
            Keep(state.renderers, static_cast<Renderer&>(behaviour), running);
            break;
        case 3:
            Keep(state.particleSystems, static_cast<ParticleSystem&>(behaviour), running);
            break;
        case 4:
            Keep(state.texts, static_cast<TextMesh&>(behaviour), running);
            break;
        default:
            break;
    }
}

void RenderModule::Reset() {
    detail::ResetState();
}

void RenderModule::Render() {
    detail::RenderState& state = detail::State();
    const float now = Time::time();
    const float dt = Time::deltaTime();
    // Walks a copy, so a change to the list during the loop cannot invalidate the iteration; the
    // test skips references that no longer lead to an object. Advancing comes before gathering
    // because TrailRenderer::AddTo reads the points left by Advance.
    for (const Ref<TrailRenderer>& trail : std::vector<Ref<TrailRenderer>>(state.trails)) {
        if (trail) {
            trail->Advance(now);
        }
    }
    for (const Ref<ParticleSystem>& system : std::vector<Ref<ParticleSystem>>(state.particleSystems)) {
        if (system) {
            system->Simulate(dt);
        }
    }

    if (state.backend || state.frameRead) {
        RenderFrame frame;
        // The queue and the immediate meshes serve one frame and are moved out; debug lines are
        // copied, since they can last several frames and are aged below.
        detail::GatherFrame(frame, {Time::frameCount(), std::move(state.queue), std::move(state.immediate),
                                    state.debugLines});
        if (state.backend) {
            state.backend->Draw(frame);
        }
        state.lastFrame = std::move(frame);
        state.frameStale = false;
    } else {
        // Nobody reads the frame (headless): what it needs is kept until someone asks for it.
        state.ungathered.frame = Time::frameCount();
        state.ungathered.queue = std::move(state.queue);
        state.ungathered.immediate = std::move(state.immediate);
        state.ungathered.debugLines = state.debugLines;
        state.frameStale = true;
    }

    state.queue.clear();
    state.immediate.clear();
    // Ageing follows gathering, so a line with no time left still appears once. With dt 0.02, a
    // line of 0.05 is gathered in three frames (0.03, 0.01, then -0.01 left) and then erased.
    for (DebugLine& line : state.debugLines) {
        line.remaining -= dt;
    }
    std::erase_if(state.debugLines, [](const DebugLine& line) { return line.remaining <= 0.0f; });
}

}  // namespace Engine
