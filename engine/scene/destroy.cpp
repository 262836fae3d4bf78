/*
 * Tests each reference and hands the live object or behaviour to Destruction, which queues it or
 * destroys it at once.
 */
#include "engine/scene/destroy.h"

#include "base/assert.h"
#include "engine/scene/detail/destruction.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"

namespace Engine {

void Destroy(const Ref<SceneObject>& object) {
    if (object) {
        detail::Destruction::Request(*object);
    }
}

// Bypasses the queue; a request already queued for the object later finds it destroyed and is
// skipped.
void DestroyImmediate(const Ref<SceneObject>& object) {
    if (object) {
        detail::Destruction::DestroyNow(*object);
    }
}

void Destroy(const Ref<Behaviour>& behaviour) {
    if (behaviour) {
        detail::Destruction::Request(*behaviour);
    }
}

// With 2 seconds the object waits in the countdown list, and the end-of-frame pass queues it once
// they are used up.
void Destroy(const Ref<SceneObject>& object, float seconds) {
    if (object) {
        detail::Destruction::RequestDelayed(*object, seconds);
    }
}

void DontDestroyOnLoad(const Ref<SceneObject>& root) {
    ZELTO_ASSERT(root && !root->transform()->parent(), "only a live root can be kept across loads");
    SceneGraph::Keep(root);
}

}  // namespace Engine
