/*
 * Builds the process-wide state on the first State() call, with two scenes already marked loaded,
 * of which only the active one enters loadedScenes.
 */
#include "engine/scene/detail/engine_state.h"

#include "engine/scene/detail/scene_graph.h"
#include "engine/scene/scene.h"

namespace Engine::detail {

namespace {
constexpr const char* kDefaultSceneName = "untitled";
constexpr const char* kKeptSceneName = "DontDestroyOnLoad";
}  // namespace

// Runs inside State()'s static initialisation, so nothing called here may call State().
EngineState::EngineState()
    : keptScene(SceneGraph::CreateScene(kKeptSceneName)),
      activeScene(SceneGraph::CreateScene(kDefaultSceneName)) {
    SceneGraph::MarkLoaded(*keptScene);
    SceneGraph::MarkLoaded(*activeScene);
    loadedScenes.push_back(activeScene);
}

EngineState& State() {
    static EngineState& state = *new EngineState();
    return state;
}

}  // namespace Engine::detail
