#pragma once

#include "engine/core/ref.h"
#include "engine/scene/fwd.h"

namespace Engine {

/// Destroys the object and its whole subtree at the end of the frame (after every LateUpdate). Until
/// then everything stays usable; then running behaviours get OnDisable, woken ones OnDestroy, and every
/// `Ref` into the subtree reads as missing. A second request, or one for a destroyed or missing object,
/// does nothing.
void Destroy(const Ref<SceneObject>& object);
/// Destroys the object and its whole subtree now: running behaviours get OnDisable, woken ones
/// OnDestroy, and every `Ref` into the subtree reads as missing before this returns. For editor-style
/// tools and tear-down code; game code should use Destroy. A missing object, or one whose destruction
/// is under way, is left alone.
void DestroyImmediate(const Ref<SceneObject>& object);
/// Destroys only this behaviour at the end of the frame, as above.
void Destroy(const Ref<Behaviour>& behaviour);
/// Destroys the object once `seconds` of frame time have passed, counted from the next frame on (at
/// the end of the frame in which they are used up); 0 or less is the same as Destroy(object).
void Destroy(const Ref<SceneObject>& object, float seconds);

/// Keeps a root object (with its subtree) across scene loads: it moves to the kept scene, which every
/// search still covers. `root` must be a root.
void DontDestroyOnLoad(const Ref<SceneObject>& root);

}  // namespace Engine
