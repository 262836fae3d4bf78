/*
 * Forwards the runtime's frame stages and reset steps to the lifecycle, routine, destruction and
 * scene graph classes. It keeps no state and enforces no order between the stages; that is up to
 * the caller.
 */
#include "engine/scene/object_model.h"

#include "engine/scene/detail/destruction.h"
#include "engine/scene/detail/lifecycle.h"
#include "engine/scene/detail/routines.h"
#include "engine/scene/scene_graph.h"

namespace Engine {

using detail::Callback;
using detail::Lifecycle;

void ObjectModel::RunPendingStarts() {
    Lifecycle::RunPendingStarts();
}

void ObjectModel::RunFixedUpdate() {
    Lifecycle::RunStep(Callback::FixedUpdate);
}

void ObjectModel::RunUpdate() {
    Lifecycle::RunStep(Callback::Update);
}

void ObjectModel::RunLateUpdate() {
    Lifecycle::RunStep(Callback::LateUpdate);
}

void ObjectModel::ResumeRoutines() {
    detail::Routines::ResumeAll();
}

void ObjectModel::RunEndOfFrame() {
    detail::Destruction::RunEndOfFrame();
}

void ObjectModel::DestroyEverything() {
    detail::Destruction::DestroyEverything();
}

// Must not be reached from inside a routine: StopAll frees every routine and needs none to be
// executing.
void ObjectModel::ResetForTests() {
    detail::Routines::StopAll();
    Lifecycle::ResetForTests();
    SceneGraph::ResetForTests();
}

}  // namespace Engine
