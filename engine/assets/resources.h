#pragma once

#include "engine/assets/asset_field_reader.h"
#include "engine/assets/resource.h"
#include "engine/assets/resource_access.h"
#include "engine/assets/resource_kind.h"
#include "engine/core/field_kind.h"
#include "engine/core/json_node.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

#include <concepts>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

namespace detail {

/// A resource type that reads its file itself (Template does) instead of as a data record.
template <class T>
concept ReadsOwnResource = requires(T& resource, const ResourceFile& file) {
    T::ReadResource(resource, file);
};

/// A resource type: one that names what it is for messages (`static constexpr std::string_view
/// ResourceLabel = "a level list";`) and reads its own file, or is a data record (a field list and a
/// public default constructor).
template <class T>
concept ResourceType = std::derived_from<T, Resource> &&
    std::convertible_to<decltype(T::ResourceLabel), std::string_view> &&
    (ReadsOwnResource<T> || (Reflect::IsReflected<T> && std::is_default_constructible_v<T>));

/// How a data record lets go of its fields' references; null for a type that reads its own file.
template <ResourceType T>
constexpr auto FieldRefsRelease() -> void (*)(Resource&) noexcept {
    if constexpr (ReadsOwnResource<T>) {
        return nullptr;
    } else {
        return [](Resource& resource) noexcept { ReleaseFieldRefs(static_cast<T&>(resource)); };
    }
}

template <ResourceType T>
[[nodiscard]] const ResourceKind& ResourceKindOf() {
    static const ResourceKind kind{
        &typeid(T),
        T::ResourceLabel,
        [] { return ResourceAccess::Create<T>(); },
        [](Resource& resource, const ResourceFile& file) {
            if constexpr (ReadsOwnResource<T>) {
                T::ReadResource(static_cast<T&>(resource), file);
            } else {
                ReadDataResource(file, [&resource](const JsonNode& root, FieldReader& reader) {
                    ReadFields(root, static_cast<T&>(resource), reader);
                });
            }
        },
        [](const Resource& resource) { return dynamic_cast<const T*>(&resource) != nullptr; },
        FieldRefsRelease<T>(),
    };
    return kind;
}

}  // namespace detail

/// Resources by logical name: a name is a path under the assets root without its extension
/// ("templates/citizen" is <root>/templates/citizen.json). Each is loaded once, on first use, and
/// shared by every later Load until ResetForTests. The kinds: Template, and data resources, any class
/// deriving from Resource with a field list (ZELTO_REFLECT) and a public default constructor, read
/// from a JSON object whose members are its fields (a member naming no field is an error); each kind
/// names itself for messages (its ResourceLabel).
class Resources {
  public:
    /// The largest file read from the assets root (scenes, templates, data, clips, controllers,
    /// settings): room for a clip at its most curves and keys written out at length, while a file
    /// past it is refused, naming it, before it takes memory.
    static constexpr std::size_t MostFileBytes = std::size_t{16} << 20;

    /// The resource `name` as a `T`. Missing, without a message, when no file has that name. Missing,
    /// with an error logged, for a refused name (absolute, "..", empty parts), for a broken file (the
    /// message names the file, the object and the field) and for a resource of another kind.
    template <detail::ResourceType T>
    [[nodiscard]] static Ref<T> Load(std::string_view name) {
        return DynamicRefCast<T>(LoadAs(name, detail::ResourceKindOf<T>()));
    }

    /// The directory names resolve under: the project's assets/ directory unless set. Messages write
    /// the root as `shownAs`: "assets", the place under the project a root stands for, or the path a
    /// program was given, so that they name the file it reads. Resources already loaded stay loaded.
    static void SetRoot(std::filesystem::path root, std::filesystem::path shownAs = "assets");
    [[nodiscard]] static std::filesystem::path root();
    /// A file under the root (`file` relative to it) as messages name it: "assets/settings/physics.json"
    /// unless SetRoot was told to show the root otherwise.
    [[nodiscard]] static std::string FileLabel(std::string_view file);

    /// Unloads every resource (a template's stored tree goes; Refs to them read as missing) and
    /// restores the default root.
    static void ResetForTests();

  private:
    [[nodiscard]] static Ref<Resource> LoadAs(std::string_view name, const ResourceKind& kind);
};

/// A resource by name in scene, template and data files: a string such as "templates/citizen", or
/// null for a missing Ref. Copies keep the same resource.
template <class T>
requires detail::ResourceType<T>
struct FieldKind<Ref<T>> : RefFieldKind<T> {
    static void Read(const JsonNode& node, Ref<T>& value, FieldReader& reader) {
        value = DynamicRefCast<T>(
            AssetFieldReader::Of(reader, node).ReadResource(node, detail::ResourceKindOf<T>()));
    }
};

}  // namespace Engine
