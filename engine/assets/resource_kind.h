#pragma once

#include "engine/assets/resource.h"
#include "engine/core/json_node.h"
#include "engine/core/ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Engine {

class FieldReader;

/// A resource file as its kind's reader sees it.
struct ResourceFile {
    /// The logical name ("templates/citizen").
    std::string name;
    /// The file as errors name it ("assets/templates/citizen.json").
    std::string file;
    const JsonValue& document;
};

/// How one resource type is made, read and let go of; one per type (ResourceKindOf<T>, in
/// resources.h).
struct ResourceKind {
    const std::type_info* type = nullptr;
    /// What a resource of the kind is, as messages name it, article first: "an animation clip".
    std::string_view label;
    Ref<Resource> (*create)() = nullptr;
    /// Fills the new resource from its file; SceneFileError when the file does not fit.
    void (*read)(Resource& resource, const ResourceFile& file) = nullptr;
    bool (*isInstance)(const Resource& resource) = nullptr;
    /// Resets the references the resource's fields hold when it is unloaded (they may name it back);
    /// null for a kind that lets go of what it owns in OnUnload.
    void (*releaseRefs)(Resource& resource) noexcept = nullptr;
};

/// Reads a data resource: the document's members into the record's fields, through `read` with a
/// reader of values and resource names; errors name the file and the field (SceneFileError).
void ReadDataResource(const ResourceFile& file,
                      const std::function<void(const JsonNode&, FieldReader&)>& read);

}  // namespace Engine
