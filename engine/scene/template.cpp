/*
 * Reads a stored object tree into the template and gives it up again on unload.
 */
#include "engine/scene/template.h"

#include "engine/scene/detail/resource_store.h"
#include "engine/scene/detail/scene_file_reader.h"
#include "engine/scene/detail/scene_graph.h"
#include "engine/scene/scene_object.h"

#include <utility>

namespace Engine {

Template::~Template() = default;

void Template::ReadResource(Template& resource, const detail::ResourceFile& file) {
    detail::SceneFileReader reader(file.document, file.file);
    resource.root_ = reader.ReadTemplate();
}

void Template::OnUnload() {
    if (root_) {
        // Empties root_ before Discard runs, so root() is missing from then on.
        detail::SceneGraph::Discard(std::exchange(root_, nullptr));
    }
}

}  // namespace Engine
