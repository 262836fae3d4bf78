#pragma once

#include "engine/core/json_node.h"
#include "engine/core/ref.h"
#include "engine/scene/resource.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Engine {

class FieldReader;

namespace detail {

/// A resource file as its kind's reader sees it.
struct ResourceFile {
    /// The logical name ("templates/citizen").
    std::string name;
    /// The file as errors name it ("assets/templates/citizen.json").
    std::string file;
    const JsonValue& document;
};

/// How one resource type is made and read; one per type, from ResourceKindOf<T>().
struct ResourceKind {
    const std::type_info* type = nullptr;
    Ref<Resource> (*create)() = nullptr;
    /// Fills the new resource from its file; SceneFileError when the file does not fit.
    void (*read)(Resource& resource, const ResourceFile& file) = nullptr;
    bool (*isInstance)(const Resource& resource) = nullptr;
};

/// The engine's side of Resource.
struct ResourceAccess {
    template <class T>
    [[nodiscard]] static Ref<Resource> Create() {
        return Ref<Resource>(new T());
    }
    static void Unload(Resource& resource) { resource.OnUnload(); }
    static void SetResourceName(Resource& resource, std::string name) {
        resource.resourceName_ = std::move(name);
    }
};

/// Why `name` is not a logical name under the assets root (empty when it is one): names are
/// relative, '/' separates folders, and empty, "." and ".." parts are refused.
[[nodiscard]] std::string ResourceNameProblem(std::string_view name);
/// The message for a refused name: `refused resource name "../x": ".." leaves the assets root`.
[[nodiscard]] std::string RefusedNameMessage(std::string_view name, const std::string& problem);
/// The file of a logical name: the assets root, the name, ".json".
[[nodiscard]] std::filesystem::path AssetFilePath(std::string_view name);
/// The file of a logical name as messages name it: "assets/" + name + ".json".
[[nodiscard]] std::string AssetFileLabel(std::string_view name);
/// The parsed file of a logical name; SceneFileError (naming the file) when it cannot be read or
/// parsed.
[[nodiscard]] JsonValue ParseAssetFile(std::string_view name);

/// The loaded resource of that name, loading it on first use: missing when no file has the name.
/// A resource still being loaded (a reference back to it from inside its own load) is returned as
/// it is. Throws the file's SceneFileError when it is broken; nothing of it is kept then. The caller
/// checks the name first and the kind after.
[[nodiscard]] Ref<Resource> FindOrLoadResource(std::string_view name, const ResourceKind& kind);

/// Reads a data resource: the document's members into the record's fields, with `reader`; errors
/// name the file and the field.
void ReadDataResource(const ResourceFile& file,
                      const std::function<void(const JsonNode&, FieldReader&)>& read);

}  // namespace detail
}  // namespace Engine
