#include "engine/assets/resources.h"

#include "base/assert.h"
#include "engine/assets/asset_field_reader.h"
#include "engine/assets/detail/asset_files.h"
#include "engine/assets/errors.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/object_access.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Engine {
namespace {

struct ResourcesState {
    std::filesystem::path root = ZELTO_ASSETS_DIR;
    /// How messages write the root.
    std::filesystem::path shownRoot = "assets";
    /// The root and the folders under it that names were looked up in, every symbolic link followed,
    /// once each has been worked out.
    std::optional<std::filesystem::path> canonicalRoot;
    std::map<std::filesystem::path, std::filesystem::path> resolvedFolders;
    /// By logical name, with the kind each was read as.
    std::map<std::string, std::pair<Ref<Resource>, const ResourceKind*>, std::less<>> loaded;
    /// Those whose file is being read, with their kind; a reference back to one gets it before it is
    /// complete.
    std::map<std::string, std::pair<Ref<Resource>, const ResourceKind*>, std::less<>> loading;
};

/// Never destroyed, like the engine's state: templates hold scene objects, which must not go during
/// static destruction.
ResourcesState& Store() {
    static ResourcesState& state = *new ResourcesState();
    return state;
}

/// A data resource file holds values only.
class DataFileReader final : public AssetFieldReader {
  public:
    void ReadReference(const JsonNode& node, const ReferenceTarget& /*target*/,
                       std::function<void(Object&)> /*assign*/) override {
        node.Fail("object references belong in scene and template files");
    }
};

/// `path` with every symbolic link followed (none when nothing is there). Each folder is resolved once
/// per root, as the assets' folders stay where they are while the program runs: a name costs a look
/// at its own file, not a call for every folder on the way to it.
std::optional<std::filesystem::path> Resolved(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (error || !std::filesystem::exists(status)) {
        return std::nullopt;
    }
    if (std::filesystem::is_symlink(status)) {
        std::filesystem::path target = std::filesystem::canonical(path, error);
        return error ? std::nullopt : std::optional(std::move(target));
    }
    std::map<std::filesystem::path, std::filesystem::path>& folders = Store().resolvedFolders;
    const std::filesystem::path folder = path.parent_path();
    auto found = folders.find(folder);
    if (found == folders.end()) {
        std::filesystem::path resolved = std::filesystem::canonical(folder, error);
        if (error) {
            return std::nullopt;
        }
        found = folders.emplace(folder, std::move(resolved)).first;
    }
    return found->second / path.filename();
}

/// Empty when `path`, every symbolic link followed, lies inside the assets root (or when there is no
/// such file: the caller finds none then).
std::string EscapeProblem(const std::filesystem::path& path) {
    const std::optional<std::filesystem::path> file = Resolved(path);
    if (!file) {
        return {};
    }
    std::optional<std::filesystem::path>& root = Store().canonicalRoot;
    if (!root) {
        std::error_code error;
        root = std::filesystem::canonical(Store().root, error);
        if (error) {
            root.reset();
            return "it resolves outside the assets root";
        }
    }
    const auto [rootEnd, fileEnd] = std::mismatch(root->begin(), root->end(), file->begin(), file->end());
    if (rootEnd != root->end()) {
        return "it resolves outside the assets root";
    }
    return {};
}

/// The last part of a logical name: the name of the resource or scene it names.
std::string LastPart(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace

namespace detail {

std::string ResourceNameProblem(std::string_view name, std::string_view extension) {
    if (name.empty()) {
        return "the name is empty";
    }
    // The system would cut the name there and open another file.
    if (name.find('\0') != std::string_view::npos) {
        return "NUL bytes are refused";
    }
    if (name.front() == '/' || std::filesystem::path(name).has_root_name()) {
        return "absolute paths are refused, names are relative to the assets root";
    }
    if (name.find('\\') != std::string_view::npos) {
        return "folders are separated by '/'";
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") {
            return "\"..\" leaves the assets root";
        }
        if (part.empty() || part == ".") {
            return "empty and \".\" parts are refused";
        }
        start = end + 1;
    }
    return EscapeProblem(Store().root / (std::string(name) + std::string(extension)));
}

std::string ShownName(std::string_view name) {
    std::string shown;
    for (const char c : name) {
        shown += c == '\0' ? std::string_view("\\0") : std::string_view(&c, 1);
    }
    return shown;
}

std::string RefusedNameMessage(std::string_view name, const std::string& problem) {
    return "refused resource name \"" + ShownName(name) + "\": " + problem;
}

std::string OtherKindMessage(std::string_view name, const ResourceKind& wanted) {
    const ResourcesState& store = Store();
    const ResourceKind* found = nullptr;
    if (const auto loaded = store.loaded.find(name); loaded != store.loaded.end()) {
        found = loaded->second.second;
    } else if (const auto loading = store.loading.find(name); loading != store.loading.end()) {
        found = loading->second.second;
    }
    ZELTO_ASSERT(found != nullptr, "no resource of that name is loaded");
    return "resource \"" + std::string(name) + "\" is " + std::string(found->label) + ", not " +
           std::string(wanted.label);
}

std::filesystem::path AssetFilePath(std::string_view name) {
    return Store().root / (std::string(name) + ".json");
}

std::string AssetFileLabel(std::string_view name) {
    return Resources::FileLabel(std::string(name) + ".json");
}

bool AssetFileMissing(std::string_view name) {
    std::error_code error;
    return std::filesystem::status(AssetFilePath(name), error).type() ==
           std::filesystem::file_type::not_found;
}

JsonValue ParseAssetFile(std::string_view name) {
    const std::string label = AssetFileLabel(name);
    try {
        return Json::Parse(Files::ReadAllText(AssetFilePath(name), Resources::MostFileBytes), label);
    } catch (const JsonError& error) {
        const std::string place = error.line > 0 ? "line " + std::to_string(error.line) + ", column " +
                                                       std::to_string(error.column) + ": "
                                                 : std::string();
        // A member named twice has a key path, where a syntax error has a position.
        throw SceneFileError(label, "", error.keyPath, place + error.reason);
    } catch (const FileError& error) {
        throw SceneFileError(label, "", "", error.reason);
    }
}

void Unload(Resource& resource, const ResourceKind& kind) {
    ResourceAccess::Unload(resource);
    // A data resource's references to others (which may name it back) go with it.
    if (kind.releaseRefs != nullptr) {
        kind.releaseRefs(resource);
    }
    ObjectAccess::MarkDestroyed(resource);
}

Ref<Resource> FindLoadedResource(std::string_view name) {
    const ResourcesState& store = Store();
    if (const auto found = store.loaded.find(name); found != store.loaded.end()) {
        return found->second.first;
    }
    if (const auto found = store.loading.find(name); found != store.loading.end()) {
        return found->second.first;
    }
    return {};
}

Ref<Resource> LoadResource(std::string_view name, const ResourceKind& kind) {
    ResourcesState& store = Store();
    ZELTO_ASSERT(!FindLoadedResource(name), "a resource loaded twice");
    if (AssetFileMissing(name)) {
        return {};
    }
    const JsonValue document = ParseAssetFile(name);
    Ref<Resource> resource = kind.create();
    ResourceAccess::SetResourceName(*resource, std::string(name));
    ObjectAccess::SetName(*resource, LastPart(name));
    const std::string key(name);
    const std::string label = AssetFileLabel(name);
    store.loading.emplace(key, std::pair(resource, &kind));
    const auto forget = [&] {
        // References to it from resources loaded meanwhile read as missing from now on.
        store.loading.erase(key);
        Unload(*resource, kind);
    };
    try {
        kind.read(*resource, ResourceFile{key, label, document});
    } catch (const SceneFileError& error) {
        forget();
        if (error.file != label) {
            throw;
        }
        // A file of another kind fails on what the kind asked for does not take ("layers: unknown
        // field"); saying what it was read as tells the author which name is wrong.
        throw SceneFileError(error.file, error.objectPath, error.field,
                             error.reason + " (read as " + std::string(kind.label) + ")");
    } catch (...) {
        forget();
        throw;
    }
    store.loading.erase(key);
    store.loaded.emplace(key, std::pair(resource, &kind));
    return resource;
}

}  // namespace detail

void ReadDataResource(const ResourceFile& file,
                      const std::function<void(const JsonNode&, FieldReader&)>& read) {
    DataFileReader reader;
    try {
        read(JsonNode(file.document, file.file), reader);
    } catch (const JsonError& error) {
        throw SceneFileError(file.file, "", error.keyPath, error.reason);
    }
}

Ref<Resource> AssetFieldReader::ReadResource(const JsonNode& node, const ResourceKind& kind) {
    if (node.isNull()) {
        return {};
    }
    const std::string& name = node.GetString();
    Ref<Resource> resource = detail::FindLoadedResource(name);
    if (!resource) {
        if (const std::string problem = detail::ResourceNameProblem(name); !problem.empty()) {
            node.Fail(detail::RefusedNameMessage(name, problem));
        }
        resource = detail::LoadResource(name, kind);
    }
    if (!resource) {
        node.Fail("no resource \"" + name + "\"");
    }
    if (!kind.isInstance(*resource)) {
        node.Fail(detail::OtherKindMessage(name, kind));
    }
    return resource;
}

void Resources::SetRoot(std::filesystem::path root, std::filesystem::path shownAs) {
    Store().root = std::move(root);
    Store().shownRoot = std::move(shownAs);
    Store().canonicalRoot.reset();
    Store().resolvedFolders.clear();
}

std::filesystem::path Resources::root() {
    return Store().root;
}

std::string Resources::FileLabel(std::string_view file) {
    return (Store().shownRoot / file).string();
}

void Resources::ResetForTests() {
    ResourcesState& store = Store();
    ZELTO_ASSERT(store.loading.empty(), "resetting the resources during a load");
    // Moved out first: unloading a template destroys its tree, whose callbacks must not see a half
    // cleared store.
    const auto loaded = std::exchange(store.loaded, {});
    for (const auto& [name, entry] : loaded) {
        detail::Unload(*entry.first.Get(), *entry.second);
    }
    SetRoot(ZELTO_ASSETS_DIR);
}

Ref<Resource> Resources::LoadAs(std::string_view name, const ResourceKind& kind) {
    Ref<Resource> resource = detail::FindLoadedResource(name);
    if (!resource) {
        if (const std::string problem = detail::ResourceNameProblem(name); !problem.empty()) {
            Log::Error("Resources: " + detail::RefusedNameMessage(name, problem));
            return {};
        }
    }
    try {
        if (!resource) {
            resource = detail::LoadResource(name, kind);
        }
    } catch (const std::exception& error) {
        Log::Error("Resources: cannot load \"" + std::string(name) + "\": " + error.what());
        return {};
    }
    if (resource && !kind.isInstance(*resource)) {
        Log::Error("Resources: " + detail::OtherKindMessage(name, kind));
        return {};
    }
    return resource;
}

}  // namespace Engine
