/*
 * Keeps an object tree read from a template file and hands its root to the scene-object
 * Instantiate whenever a copy is asked for. ReadResource fills root_, the copying overloads reach
 * it through RootOf, and OnUnload empties it, so copies can be made only between those two calls.
 */
#include "engine/assets/template.h"

#include "base/assert.h"
#include "engine/assets/detail/asset_files.h"
#include "engine/assets/detail/scene_file_reader.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"

#include <utility>

namespace Engine {
namespace {

Ref<SceneObject> RootOf(const Ref<Template>& original) {
    ZELTO_ASSERT(original && original->root(), "copying a missing or unloaded template");
    return original->root();
}

}  // namespace

Template::~Template() = default;

Ref<SceneObject> Template::root() const {
    return root_;
}

void Template::ReadResource(Template& resource, const ResourceFile& file) {
    detail::SceneFileReader reader(file.document, file.file);
    resource.root_ = reader.ReadTemplate();
}

void Template::OnUnload() {
    if (root_) {
        // The exchange empties root_ before Discard runs, so root() already reads as missing
        // meanwhile and a second unload does nothing.
        SceneGraph::Discard(std::exchange(root_, nullptr));
    }
}

Ref<SceneObject> Instantiate(const Ref<Template>& original) {
    // RootOf yields a scene object's Ref, so this picks the scene-object overload and does not
    // call itself.
    return Instantiate(RootOf(original));
}

Ref<SceneObject> Instantiate(const Ref<Template>& original, Vector3 position, Quaternion rotation) {
    return Instantiate(RootOf(original), position, rotation);
}

Ref<SceneObject> Instantiate(const Ref<Template>& original, const Ref<Transform>& parent,
                             bool worldPositionStays) {
    return Instantiate(RootOf(original), parent, worldPositionStays);
}

Ref<SceneObject> Instantiate(const Ref<Template>& original, Vector3 position, Quaternion rotation,
                             const Ref<Transform>& parent) {
    return Instantiate(RootOf(original), position, rotation, parent);
}

}  // namespace Engine
