#pragma once

namespace Engine::detail {

/// The first stage of a frame: completes the scene loads requested before the frame began, in
/// request order (see SceneManager::LoadSceneAsync). Loads requested meanwhile wait for the next
/// frame.
void CompletePendingSceneLoads();

}  // namespace Engine::detail
