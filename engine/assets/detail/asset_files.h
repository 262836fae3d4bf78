#pragma once

#include "engine/assets/resource.h"
#include "engine/assets/resource_kind.h"
#include "engine/core/json_node.h"
#include "engine/core/ref.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine::detail {

/// Why `name` is not a logical name under the assets root (empty when it is one): names are
/// relative, '/' separates folders, and empty, "." and ".." parts and NUL bytes are refused; and the
/// file it names (the name and `extension`) must lie inside the root once every symbolic link is
/// followed.
[[nodiscard]] std::string ResourceNameProblem(std::string_view name, std::string_view extension = ".json");
/// The name as messages show it: a NUL byte as \0.
[[nodiscard]] std::string ShownName(std::string_view name);
/// The message for a refused name: `refused resource name "../x": ".." leaves the assets root`.
[[nodiscard]] std::string RefusedNameMessage(std::string_view name, const std::string& problem);
/// The message for a loaded resource asked for as another kind: `resource "clips/wave" is an
/// animation clip, not an animator controller`.
[[nodiscard]] std::string OtherKindMessage(std::string_view name, const ResourceKind& wanted);
/// The file of a logical name: the assets root, the name, ".json".
[[nodiscard]] std::filesystem::path AssetFilePath(std::string_view name);
/// The file of a logical name as messages name it (Resources::FileLabel): "assets/" + name + ".json".
[[nodiscard]] std::string AssetFileLabel(std::string_view name);
/// Whether nothing is at the file of a logical name (a dangling symbolic link included): the name is
/// missing. Whatever is there is read, so that a directory, a FIFO or a device is an error naming it.
[[nodiscard]] bool AssetFileMissing(std::string_view name);
/// The parsed file of a logical name; SceneFileError (naming the file) when it cannot be read or
/// parsed.
[[nodiscard]] JsonValue ParseAssetFile(std::string_view name);

/// Lets go of a resource: its OnUnload, its fields' references for a data resource, then it reads as
/// missing.
void Unload(Resource& resource, const ResourceKind& kind);

/// The resource of that name loaded already, or being loaded; missing otherwise. Only an accepted name
/// is ever loaded, and nothing is read for one that is: a name found here needs no ResourceNameProblem.
[[nodiscard]] Ref<Resource> FindLoadedResource(std::string_view name);
/// Loads the resource of that name, which FindLoadedResource does not find, as `kind`: missing when no
/// file has the name. Throws the file's SceneFileError when it is broken; nothing of it is kept then.
/// The caller checks the name first and the kind after.
[[nodiscard]] Ref<Resource> LoadResource(std::string_view name, const ResourceKind& kind);

}  // namespace Engine::detail
