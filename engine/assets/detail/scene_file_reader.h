#pragma once

#include "engine/assets/asset_field_reader.h"
#include "engine/core/errors.h"
#include "engine/core/json_node.h"
#include "engine/core/ref.h"
#include "engine/scene/fwd.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct RegisteredType;

namespace detail {

/// Builds the object trees of one scene or template file, dormant: every object and behaviour
/// first (template instances copied in with their overrides), then every reference resolved, then
/// the after-load hooks of the behaviours the file describes, then the file checks. Nothing wakes here. Every
/// problem is a SceneFileError naming the file, the object path and the field. The format is in
/// docs/scene-format.md.
class SceneFileReader final : public AssetFieldReader {
  public:
    /// `file` names the file in errors ("assets/scenes/level_03.json"); `document` must outlive the
    /// reader.
    SceneFileReader(const JsonValue& document, std::string file);
    SceneFileReader(const SceneFileReader&) = delete;
    SceneFileReader& operator=(const SceneFileReader&) = delete;
    ~SceneFileReader() override;

    /// Reads a scene file {"objects": [...]} into `scene`, which must not be loaded. On an error the
    /// objects built so far stay in the scene, for the caller to discard with it.
    void ReadScene(Scene& scene);
    /// Reads a template file {"root": {...}}: its tree, outside every scene. Nothing is left on an
    /// error.
    [[nodiscard]] Ref<SceneObject> ReadTemplate();

    void ReadReference(const JsonNode& node, const ReferenceTarget& target,
                       std::function<void(Object& found)> assign) override;

  private:
    /// Where errors point: an object (its path is spelled out only for an error; none for the file
    /// itself), the name of a child of it not built yet, a label ("MeshRenderer", or empty for the
    /// object's own properties) and the JSON value whose path the field paths are taken relative to
    /// (none: the file's root), also worked out only for an error.
    struct Scope {
        Ref<SceneObject> object;
        std::string child;
        std::string label;
        std::optional<JsonNode> base;
    };
    /// Where a new object goes: last among the roots of a scene, last under a parent, or (neither)
    /// outside every scene as a template's root.
    struct Place {
        Scene* scene = nullptr;
        Ref<Transform> parent;
    };
    struct PendingReference {
        JsonNode node;
        Scope scope;
        Ref<SceneObject> referrer;
        ReferenceTarget target;
        /// Empty: the referring object itself.
        std::string path;
        bool hasPath = false;
        const RegisteredType* component = nullptr;
        std::function<void(Object&)> assign;
    };
    struct LoadedBehaviour {
        Ref<Behaviour> behaviour;
        const RegisteredType* type;
        Scope scope;
    };

    /// `depth` counts the object itself: rootLevel_ for a root of the file.
    Ref<SceneObject> ReadObject(const JsonNode& node, const Place& place, const Scope& parentScope,
                                int depth);
    Ref<SceneObject> ReadPlainObject(const JsonNode& node, const Place& place, const Scope& parentScope,
                                     int depth);
    Ref<SceneObject> ReadInstance(const JsonNode& node, const Place& place, const Scope& parentScope,
                                  int depth);
    void ReadProperties(const JsonNode& node, SceneObject& object, const Scope& scope);
    void ReadComponent(const JsonNode& node, SceneObject& object, const Scope& objectScope);
    void ReadOverrides(const JsonNode& node, SceneObject& root, const std::string& templateName,
                       const Scope& scope);
    void ReadBehaviourFields(const JsonNode& node, Behaviour& behaviour, const RegisteredType& type,
                             SceneObject& object, const Scope& scope, bool isOverride);
    [[nodiscard]] Ref<SceneObject> Create(const Place& place, std::string name, TransformKind kind);
    void Finish();
    [[nodiscard]] SceneObject& FindObject(const PendingReference& reference) const;
    [[nodiscard]] Object& Pick(const PendingReference& reference, SceneObject& object) const;

    /// Runs `body`, turning the JsonErrors of values into SceneFileErrors of `scope`. A template, so
    /// that the many small bodies of a file's read are not each put in a std::function.
    template <class Body>
    void InScope(const Scope& scope, Body&& body) const;
    /// Throws the SceneFileError of `error` in `scope`.
    [[noreturn]] void FailInScope(const Scope& scope, const JsonError& error) const;
    [[noreturn]] void Fail(const Scope& scope, const std::string& field, const std::string& reason) const;
    /// "/House 1/Window": the path of the scope's object (and child) from the file's roots.
    [[nodiscard]] static std::string ObjectPath(const Scope& scope);

    const JsonValue& document_;
    std::string file_;
    /// The file's own roots, in order.
    std::vector<Ref<SceneObject>> roots_;
    /// A template's root while it is built, discarded when the read fails.
    Ref<SceneObject> detachedRoot_;
    std::vector<PendingReference> references_;
    std::vector<LoadedBehaviour> behaviours_;
    /// A scene file is being read (ReadScene), not a template.
    bool isScene_ = false;
    /// The level of the file's roots: above 1 for a template read for an instance that sits there.
    int rootLevel_ = 1;
    /// The behaviour whose fields are being read, for ReadReference.
    SceneObject* currentObject_ = nullptr;
    const Scope* currentScope_ = nullptr;
};

}  // namespace detail
}  // namespace Engine
