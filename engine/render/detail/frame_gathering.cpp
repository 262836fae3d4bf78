/*
 * Turns the render state into a RenderFrame: the draws of what runs and what was queued go into
 * flat lists, then each running camera gets a view holding indices into those lists. ReadLastFrame
 * does this on demand, when the last rendering kept only its queues, and stores the result so that
 * further reads cost nothing until the frame is stale again.
 */
#include "engine/render/detail/frame_gathering.h"

#include "engine/render/gizmo_drawer.h"
#include "engine/render/gizmo_sink.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Engine::detail {
namespace {

/// Which items of `items` `view` draws: those on a layer it sees and not meant for another camera.
template <class Item>
std::vector<int> SeenBy(const Camera& camera, const std::vector<Item>& items) {
    std::vector<int> seen;
    for (std::size_t i = 0; i < items.size(); ++i) {
        bool forThisCamera = true;
        // Item types without a camera member are filtered by layer alone; where there is one, an
        // empty camera means the item is for every camera.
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

void GatherFrame(RenderFrame& frame, const UngatheredFrame& kept) {
    RenderState& state = State();
    frame.frame = kept.frame;
    for (const Ref<Renderer>& renderer : state.renderers) {
        renderer->AddTo(frame);
    }
    for (const QueuedMesh& queued : kept.queue) {
        if (!queued.mesh) {
            continue;
        }
        // Without a material the mesh is still drawn, with a default snapshot.
        const MaterialSnapshot look = queued.material ? queued.material->snapshot() : MaterialSnapshot{};
        // A negative subMesh stands for all of them: with 3 sub-meshes, -1 gives 0 to 2, while 1
        // gives just 1. A mesh without sub-meshes gives last = -1, so the loop adds nothing.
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
    frame.immediate = kept.immediate;
    frame.debugLines = kept.debugLines;
    if (state.drawGizmos) {
        GizmoSink sink;
        DrawGizmos(sink);
        frame.gizmos = sink.shapes();
    }
    // Must come after the lists are filled: a view stores positions in them, so an item added
    // later would be in no view.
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

const RenderFrame& ReadLastFrame() {
    RenderState& state = State();
    state.frameRead = true;
    if (state.frameStale) {
        // GatherFrame appends, so it needs an empty frame. Filling a local one also means that if
        // it throws, lastFrame is untouched and the frame stays stale for the next read.
        RenderFrame frame;
        GatherFrame(frame, state.ungathered);
        state.lastFrame = std::move(frame);
        state.ungathered = {};
        state.frameStale = false;
    }
    return state.lastFrame;
}

}  // namespace Engine::detail
