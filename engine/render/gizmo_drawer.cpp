/*
 * Runs the gizmo pass in two steps: it collects the enabled drawers in the scene, then calls each
 * one with the sink's colour and matrix set back, so that one drawer's settings do not reach the
 * next.
 */
#include "engine/render/gizmo_drawer.h"

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/callbacks.h"
#include "engine/scene/scene_graph.h"

#include <vector>

namespace Engine {

void DrawGizmos(GizmoSink& sink) {
    // Gathered first: a drawer may do what the walk does not allow (create or move objects).
    std::vector<Ref<Behaviour>> drawers;
    SceneGraph::ForEachActiveBehaviour([&drawers](Behaviour& behaviour) {
        if (behaviour.enabled() && dynamic_cast<GizmoDrawer*>(&behaviour) != nullptr) {
            drawers.emplace_back(&behaviour);
        }
        return true;
    });
    for (const Ref<Behaviour>& behaviour : drawers) {
        // A drawer called earlier may have destroyed this one since the gathering.
        if (!behaviour) {
            continue;
        }
        sink.SetColor(Color::white);
        sink.SetMatrix(Matrix4x4::identity);
        auto* drawer = dynamic_cast<GizmoDrawer*>(behaviour.Get());
        InvokeCallback(*behaviour, "OnDrawGizmos", [drawer, &sink] { drawer->OnDrawGizmos(sink); });
    }
}

}  // namespace Engine
