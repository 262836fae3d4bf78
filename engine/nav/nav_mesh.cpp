/*
 * Forwards the static navigation calls to the state object owned by the installed module, looked
 * up afresh on each call, so no mesh is held here.
 */
#include "engine/nav/nav_mesh.h"

#include "base/assert.h"
#include "engine/nav/detail/nav_state.h"
#include "engine/nav/nav_module.h"
#include "engine/runtime/engine_module.h"

namespace Engine {
namespace {

detail::NavState& State() {
    auto* module = FindModule<NavModule>();
    ZELTO_ASSERT(module != nullptr, "navigation used before the navigation module is installed");
    return module->state();
}

}  // namespace

bool NavMesh::Build(const NavMeshBuildSettings& settings) {
    return State().Build(settings);
}

bool NavMesh::isBuilt() {
    return State().built();
}

void NavMesh::Clear() {
    State().Clear();
}

NavMeshPath NavMesh::CalculatePath(Vector3 from, Vector3 to) {
    return State().CalculatePath(from, to);
}

std::optional<Vector3> NavMesh::SamplePosition(Vector3 position, float maxDistance) {
    const std::optional<Vector3> nearest = State().Nearest(position, {maxDistance, maxDistance, maxDistance});
    // The reach is a box, and its corners lie farther out than maxDistance: with 1, an offset of
    // (0.9, 0, 0.9) fits the box but is about 1.27 away, so it is dropped.
    if (!nearest || Vector3::Distance(*nearest, position) > maxDistance) {
        return std::nullopt;
    }
    return nearest;
}

}  // namespace Engine
