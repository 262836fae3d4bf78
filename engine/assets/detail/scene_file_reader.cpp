/*
 * Builds the objects of a parsed scene or template file in two steps. First the JSON is walked:
 * objects are created or copied from templates, placed in their tree, and given their properties
 * and behaviours, while references and loaded behaviours are queued. Finish then resolves the
 * references, runs the afterLoad hooks and lastly the file checks, so a reference may name an
 * object that stands later in the file. A Scope travels along and turns a JSON error into a
 * SceneFileError with object path and field. Readers nest when an instance loads its template, and
 * share the level counters.
 */
#include "engine/assets/detail/scene_file_reader.h"

#include "base/assert.h"
#include "engine/assets/detail/asset_files.h"
#include "engine/assets/errors.h"
#include "engine/assets/file_check.h"
#include "engine/assets/layer_names.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/core/errors.h"
#include "engine/core/field_kind.h"
#include "engine/core/type_name.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace Engine::detail {
namespace {

constexpr std::array<std::string_view, 1> SceneKeys = {"objects"};
constexpr std::array<std::string_view, 1> TemplateKeys = {"root"};
// A property read by ReadProperties needs its key here and in InstanceKeys, because CheckMembers
// refuses a member that is not listed.
constexpr std::array<std::string_view, 10> ObjectKeys = {
    "name", "active", "layer", "tag", "position", "rotation", "scale", "rect", "components", "children"};
constexpr std::array<std::string_view, 10> InstanceKeys = {
    "template", "name", "active", "layer", "tag", "position", "rotation", "scale", "rect", "overrides"};
constexpr std::array<std::string_view, 5> RectKeys = {"anchorMin", "anchorMax", "pivot", "sizeDelta",
                                                      "anchoredPosition"};
constexpr std::array<std::string_view, 2> ReferenceKeys = {"object", "component"};
/// The keys of a component entry and of an override that are not fields.
constexpr std::array<std::string_view, 2> ComponentKeys = {"type", "enabled"};
constexpr std::array<std::string_view, 1> OverrideKeys = {"enabled"};

void CheckMembers(const JsonNode& node, std::span<const std::string_view> allowed, const char* what) {
    node.ForEachMember([&](const std::string& key, const JsonNode& member) {
        for (const std::string_view name : allowed) {
            if (key == name) {
                return;
            }
        }
        member.Fail(std::string("unknown ") + what);
    });
}

/// The field of a JSON path, taken below `base` and put under `label`: "objects[0].components[1]"
/// with ".speed" below it becomes "Probe.speed".
std::string FieldPath(const std::string& label, const std::string& base, const std::string& keyPath) {
    std::string rest = keyPath;
    // The character after the base must start a new path part, so base root.left takes
    // root.left.speed but not root.leftover. An empty base takes every path.
    const bool below =
        keyPath.starts_with(base) && (keyPath.size() == base.size() || base.empty() ||
                                      keyPath[base.size()] == '.' || keyPath[base.size()] == '[');
    if (below) {
        rest = keyPath.substr(base.size());
    }
    if (rest.starts_with('.')) {
        rest.erase(0, 1);
    }
    if (label.empty()) {
        return rest;
    }
    if (rest.empty()) {
        return label;
    }
    // An index joins the label without a dot: label Probe gives Probe[2] for [2] and Probe.speed
    // for speed.
    return rest.starts_with('[') ? label + rest : label + "." + rest;
}

template <class T>
T ReadValue(const JsonNode& node, FieldReader& reader) {
    T value{};
    FieldKind<T>::Read(node, value, reader);
    return value;
}

// Takes a layer by name or by number; a number must lie from 0 to LayerCount - 1, and NameToLayer
// answers an unknown name with a negative value.
int ReadLayer(const JsonNode& node) {
    if (node.isString()) {
        const std::string& name = node.GetString();
        const int layer = LayerNames::NameToLayer(name);
        if (layer < 0) {
            node.Fail("no layer named \"" + name + "\"");
        }
        return layer;
    }
    return static_cast<int>(ReadInteger(node, 0, SceneObject::LayerCount - 1));
}

std::vector<SceneObject*> ChildrenOf(const SceneObject& object) {
    std::vector<SceneObject*> children;
    const Ref<Transform> transform = object.transform();
    children.reserve(static_cast<std::size_t>(transform->childCount()));
    for (int i = 0; i < transform->childCount(); ++i) {
        children.push_back(transform->GetChild(i)->sceneObject().Get());
    }
    return children;
}

/// The level the root of a template takes while it is read: the level of the instance that loads it,
/// so that the limit holds through a chain of templates, each within it alone, and reading one file
/// inside another goes no deeper than the limit. 1 for a template loaded on its own or named by
/// a field; ReadTemplate takes the value and puts 1 back for the loads it starts.
int templateRootLevel = 1;

/// Sets templateRootLevel for the template an instance loads, and restores it however the load ends.
class TemplateRootLevel {
  public:
    explicit TemplateRootLevel(int level) : outer_(std::exchange(templateRootLevel, level)) {}
    ~TemplateRootLevel() { templateRootLevel = outer_; }
    TemplateRootLevel(const TemplateRootLevel&) = delete;
    TemplateRootLevel& operator=(const TemplateRootLevel&) = delete;

  private:
    int outer_;
};

/// The object levels being read now, in every file being read (one inside another).
int levelsBeingRead = 0;

/// Counts one level of levelsBeingRead while an object is read.
class LevelBeingRead {
  public:
    LevelBeingRead() { ++levelsBeingRead; }
    ~LevelBeingRead() { --levelsBeingRead; }
    LevelBeingRead(const LevelBeingRead&) = delete;
    LevelBeingRead& operator=(const LevelBeingRead&) = delete;
};

std::string TooDeep() {
    return "objects nest deeper than " + std::to_string(SceneManager::MaxNesting) + " levels";
}

/// A template read for an instance would reach beyond the limit from the instance's level: the
/// instance is the error (the template may be fine elsewhere), reported by the reader of the file
/// whose own roots stand at level 1, as when the template was loaded already.
struct InstanceTooDeep {};

/// The number of levels of `object`'s tree: 1 for an object without children.
int Height(const SceneObject& object) {
    const Ref<Transform> transform = object.transform();
    int tallest = 0;
    for (int i = 0; i < transform->childCount(); ++i) {
        tallest = std::max(tallest, Height(*transform->GetChild(i)->sceneObject()));
    }
    return tallest + 1;
}

/// The registered name of a type, or its C++ name when it is not registered, for messages.
std::string TypeLabel(const std::type_info& type) {
    if (const RegisteredType* registered = TypeRegistry::Find(type)) {
        return registered->name;
    }
    return TypeNameOf(type);
}

}  // namespace

// Runs body and rethrows a JsonError from it as a SceneFileError under the scope. InstanceTooDeep
// is not a JsonError and passes through unchanged, which lets it climb to an outer reader.
template <class Body>
void SceneFileReader::InScope(const Scope& scope, Body&& body) const {
    try {
        body();
    } catch (const JsonError& error) {
        FailInScope(scope, error);
    }
}

SceneFileReader::SceneFileReader(const JsonValue& document, std::string file)
    : document_(document), file_(std::move(file)) {}

SceneFileReader::~SceneFileReader() = default;

// The scene must not be loaded yet. Each root is created inside the scene itself at level 1, and
// Finish waits until the last root is there because absolute reference paths search them all.
void SceneFileReader::ReadScene(Scene& scene) {
    ZELTO_ASSERT(!scene.isLoaded(), "reading a file into a loaded scene");
    isScene_ = true;
    const JsonNode root(document_, file_);
    const Scope fileScope{};
    std::optional<JsonNode> objects;
    std::size_t count = 0;
    InScope(fileScope, [&] {
        CheckMembers(root, SceneKeys, "member");
        objects = root["objects"];
        count = objects->Size();
    });
    roots_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        roots_.push_back(ReadObject(objects->At(i), Place{&scene, {}}, fileScope, 1));
    }
    Finish();
}

// The tree has no scene to belong to while it is read, so detachedRoot_ holds its root from the
// moment it exists and the handler can discard a half-built tree.
Ref<SceneObject> SceneFileReader::ReadTemplate() {
    const JsonNode root(document_, file_);
    const Scope fileScope{};
    std::optional<JsonNode> object;
    InScope(fileScope, [&] {
        CheckMembers(root, TemplateKeys, "member");
        object = root["root"];
    });
    // An instance at level 5 that loads this file makes rootLevel_ 5, so the root's children are
    // read at level 6. A value above 1 also tells the reader to pass depth errors outwards as
    // InstanceTooDeep.
    rootLevel_ = std::exchange(templateRootLevel, 1);
    try {
        Ref<SceneObject> result = ReadObject(*object, Place{}, fileScope, rootLevel_);
        // Stored before Finish, which looks up absolute paths and runs the file checks over
        // roots_.
        roots_.push_back(result);
        Finish();
        detachedRoot_ = nullptr;
        return result;
    } catch (...) {
        if (detachedRoot_) {
            SceneGraph::Discard(std::exchange(detachedRoot_, nullptr));
        }
        throw;
    }
}

Ref<SceneObject> SceneFileReader::ReadObject(const JsonNode& node, const Place& place,
                                             const Scope& parentScope, int depth) {
    bool instance = false;
    InScope(parentScope, [&] {
        // Checked before the count is raised, so a refused object leaves the count balanced. depth
        // starts again at 1 for templates that fields name, and this count is what bounds such a
        // chain.
        if (levelsBeingRead == SceneManager::MaxLevelsReadAtOnce) {
            node.Fail(
                "the files being read at once, through templates that fields name, nest objects deeper "
                "than " +
                std::to_string(SceneManager::MaxLevelsReadAtOnce) + " levels");
        }
        node.ExpectObject();
        instance = node.Has("template");
    });
    const LevelBeingRead level;
    return instance ? ReadInstance(node, place, parentScope, depth)
                    : ReadPlainObject(node, place, parentScope, depth);
}

// Creates the object in its place first, then reads properties, components and children in that
// order. A wrong or missing name is reported under the parent; later errors carry the object's own
// path.
Ref<SceneObject> SceneFileReader::ReadPlainObject(const JsonNode& node, const Place& place,
                                                  const Scope& parentScope, int depth) {
    std::string name;
    InScope(parentScope, [&] { name = node["name"].GetString(); });
    const TransformKind kind = node.Has("rect") ? TransformKind::Rect : TransformKind::Plain;
    Ref<SceneObject> object = Create(place, name, kind);
    const Scope scope{object, {}, {}, node};
    std::optional<JsonNode> components;
    std::optional<JsonNode> children;
    std::size_t componentCount = 0;
    std::size_t childCount = 0;
    InScope(scope, [&] {
        CheckMembers(node, ObjectKeys, "property");
        components = node.Find("components");
        componentCount = components ? components->Size() : 0;
        children = node.Find("children");
        childCount = children ? children->Size() : 0;
    });
    ReadProperties(node, *object, scope);
    for (std::size_t i = 0; i < componentCount; ++i) {
        ReadComponent(components->At(i), *object, scope);
    }
    // depth is this object's level, so at MaxNesting a first child would already be one too deep.
    // When the file is read for an instance below level 1, that instance is to blame; otherwise
    // the file itself is, at its first child.
    if (childCount > 0 && depth == SceneManager::MaxNesting) {
        if (rootLevel_ > 1) {
            throw InstanceTooDeep{};
        }
        InScope(scope, [&] { children->At(0).Fail(TooDeep()); });
    }
    for (std::size_t i = 0; i < childCount; ++i) {
        ReadObject(children->At(i), Place{nullptr, object->transform()}, scope, depth + 1);
    }
    return object;
}

// Gets the template, loading it if need be, copies its tree to this place, then lays the entry's
// name, properties and overrides over the copy; the template's own objects stay as they are.
Ref<SceneObject> SceneFileReader::ReadInstance(const JsonNode& node, const Place& place,
                                               const Scope& parentScope, int depth) {
    std::string templateName;
    std::optional<std::string> name;
    InScope(parentScope, [&] {
        templateName = node["template"].GetString();
        if (const std::optional<JsonNode> given = node.Find("name")) {
            name = given->GetString();
        }
    });
    // Until the template gives the name, errors point at the entry from its parent.
    const Scope keyScope = name ? Scope{parentScope.object, *name, {}, node}
                                : Scope{parentScope.object, {}, {}, parentScope.base};
    Ref<Template> source;
    bool tooDeep = false;
    InScope(keyScope, [&] {
        const JsonNode key = node["template"];
        Ref<Resource> resource = FindLoadedResource(templateName);
        if (!resource) {
            if (const std::string problem = ResourceNameProblem(templateName); !problem.empty()) {
                key.Fail(RefusedNameMessage(templateName, problem));
            }
        }
        // The template's objects count from this instance's level while it is read, so what lies
        // beyond the limit (a deeper object, another template's file) is never read.
        try {
            if (!resource) {
                const TemplateRootLevel level(depth);
                resource = LoadResource(templateName, ResourceKindOf<Template>());
            }
        } catch (const InstanceTooDeep&) {
            // A reader that itself works for an instance below level 1 passes the signal on. The
            // one whose roots stand at level 1 notes it and reports its own entry, outside this
            // scope.
            if (rootLevel_ > 1) {
                throw;
            }
            tooDeep = true;
            return;
        }
        if (!resource) {
            key.Fail("no template \"" + templateName + "\"");
        }
        source = DynamicRefCast<Template>(resource);
        if (!source) {
            key.Fail(OtherKindMessage(templateName, ResourceKindOf<Template>()));
        }
        // FindLoadedResource also finds a template still being loaded, which has no root yet: when
        // door holds an instance of wall and wall one of door, the inner door is found this way.
        if (!source->root()) {
            key.Fail("template \"" + templateName + "\" contains itself");
        }
    });
    // The copy brings its template's whole tree to this place.
    if (tooDeep || depth - 1 + Height(*source->root()) > SceneManager::MaxNesting) {
        // A template 4 levels high under an instance at depth 3 reaches level 3 - 1 + 4 = 6, as
        // its root takes the instance's own level. tooDeep is tested first because source is unset
        // then.
        if (rootLevel_ > 1) {
            throw InstanceTooDeep{};
        }
        InScope(parentScope, [&] { node.Fail(TooDeep()); });
    }

    Ref<SceneObject> copy = SceneGraph::CopyDormant(*source->root());
    if (place.scene != nullptr) {
        SceneGraph::AttachRoot(copy, *place.scene);
    } else if (place.parent.Get() != nullptr) {
        SceneGraph::AttachUnder(copy, place.parent);
    } else {
        detachedRoot_ = copy;
    }
    if (name) {
        copy->SetName(*name);
    }
    const Scope scope{copy, {}, {}, node};
    std::optional<JsonNode> overrides;
    InScope(scope, [&] {
        // components and children are not among InstanceKeys, so an entry can change the root of
        // its copy but not add to the tree.
        CheckMembers(node, InstanceKeys, "property");
        overrides = node.Find("overrides");
    });
    ReadProperties(node, *copy, scope);
    if (overrides) {
        ReadOverrides(*overrides, *copy, templateName, scope);
    }
    return copy;
}

// Only the members present are applied, so an instance keeps its template's values for the others.
// Serves plain objects and instances alike.
void SceneFileReader::ReadProperties(const JsonNode& node, SceneObject& object, const Scope& scope) {
    InScope(scope, [&] {
        if (const std::optional<JsonNode> active = node.Find("active")) {
            object.SetActive(active->GetBool());
        }
        if (const std::optional<JsonNode> layer = node.Find("layer")) {
            object.SetLayer(ReadLayer(*layer));
        }
        if (const std::optional<JsonNode> tag = node.Find("tag")) {
            object.SetTag(tag->GetString());
        }
        Transform& transform = *object.transform();
        auto* rect = dynamic_cast<RectTransform*>(&transform);
        const std::optional<JsonNode> layout = node.Find("rect");
        if (layout) {
            // Only an instance can fail here: a plain object with rect was created with a rect
            // transform.
            if (rect == nullptr) {
                layout->Fail("the template's root has no rect transform");
            }
            CheckMembers(*layout, RectKeys, "member");
            // The anchors, pivot and size first: the position and the anchored position are placed
            // in the rectangle they make.
            if (const std::optional<JsonNode> value = layout->Find("anchorMin")) {
                rect->SetAnchorMin(ReadValue<Vector2>(*value, *this));
            }
            if (const std::optional<JsonNode> value = layout->Find("anchorMax")) {
                rect->SetAnchorMax(ReadValue<Vector2>(*value, *this));
            }
            if (const std::optional<JsonNode> value = layout->Find("pivot")) {
                rect->SetPivot(ReadValue<Vector2>(*value, *this));
            }
            if (const std::optional<JsonNode> value = layout->Find("sizeDelta")) {
                rect->SetSizeDelta(ReadValue<Vector2>(*value, *this));
            }
        }
        if (const std::optional<JsonNode> position = node.Find("position")) {
            transform.SetLocalPosition(ReadValue<Vector3>(*position, *this));
        }
        if (const std::optional<JsonNode> rotation = node.Find("rotation")) {
            transform.SetLocalRotation(ReadValue<Quaternion>(*rotation, *this));
        }
        if (const std::optional<JsonNode> scale = node.Find("scale")) {
            transform.SetLocalScale(ReadValue<Vector3>(*scale, *this));
        }
        // Set last, so that anchoredPosition decides over position where an entry gives both.
        if (layout) {
            if (const std::optional<JsonNode> value = layout->Find("anchoredPosition")) {
                rect->SetAnchoredPosition(ReadValue<Vector2>(*value, *this));
            }
        }
    });
}

// Attaches a new behaviour to the object before its fields are read. Errors in the type itself are
// reported under the object, as in components[1].type, and later ones under the type's name, as in
// Probe.speed.
void SceneFileReader::ReadComponent(const JsonNode& node, SceneObject& object, const Scope& objectScope) {
    std::string typeName;
    InScope(objectScope, [&] {
        node.ExpectObject();
        typeName = node["type"].GetString();
    });
    const RegisteredType* type = TypeRegistry::Find(typeName);
    if (type == nullptr) {
        Fail(objectScope, typeName, "unknown component type");
    }
    const Ref<Behaviour> behaviour = type->behaviour.create();
    SceneGraph::AttachBehaviour(object, behaviour);
    ReadBehaviourFields(node, *behaviour, *type, object, Scope{objectScope.object, {}, typeName, node},
                        false);
}

// Each member's key is a registered type name, matched against the behaviours of the copied root
// alone, not its children. A base type matches a derived behaviour, and where several match the
// first one is taken.
void SceneFileReader::ReadOverrides(const JsonNode& node, SceneObject& root, const std::string& templateName,
                                    const Scope& scope) {
    // Each behaviour takes one override: a second one (a base type and a derived type both naming it)
    // would read its fields again while the first one's references still wait to be assigned.
    std::vector<std::pair<const Behaviour*, std::string>> overridden;
    InScope(scope, [&] {
        node.ForEachMember([&](const std::string& typeName, const JsonNode& fields) {
            const RegisteredType* type = TypeRegistry::Find(typeName);
            if (type == nullptr) {
                Fail(scope, typeName, "unknown component type");
            }
            for (const Ref<Behaviour>& behaviour : root.GetBehaviours<Behaviour>()) {
                if (type->isInstance(*behaviour)) {
                    for (const auto& [target, firstType] : overridden) {
                        if (target == behaviour.Get()) {
                            Fail(scope, typeName,
                                 "overrides the same behaviour of the template's root as \"" + firstType +
                                     "\"");
                        }
                    }
                    overridden.emplace_back(behaviour.Get(), typeName);
                    ReadBehaviourFields(fields, *behaviour, *type, root,
                                        Scope{scope.object, {}, typeName, fields}, true);
                    return;
                }
            }
            Fail(scope, typeName, "not on the root of template \"" + templateName + "\"");
        });
    });
}

// Opens the context that ReadReference needs: type.readFields gets this reader and calls back into
// it for reference fields, and the object and scope set here say whose field it is.
void SceneFileReader::ReadBehaviourFields(const JsonNode& node, Behaviour& behaviour,
                                          const RegisteredType& type, SceneObject& object, const Scope& scope,
                                          bool isOverride) {
    currentObject_ = &object;
    currentScope_ = &scope;
    InScope(scope, [&] {
        if (const std::optional<JsonNode> enabled = node.Find("enabled")) {
            behaviour.SetEnabled(enabled->GetBool());
        }
        // The listed keys are the loader's own and must not count as unknown fields. An override
        // lists only enabled, since its type is the key it stands under.
        if (isOverride) {
            type.readFields(node, behaviour, *this, OverrideKeys);
        } else {
            type.readFields(node, behaviour, *this, ComponentKeys);
        }
    });
    // scope belongs to the caller and may end with the call, so the pointer to it is cleared and
    // the queue below takes a copy.
    currentObject_ = nullptr;
    currentScope_ = nullptr;
    // Finish runs afterLoad for these in the order read. Behaviours that an instance copies
    // without overriding them are not queued.
    behaviours_.push_back({Ref<Behaviour>(&behaviour), &type, scope});
}

// Checks what the entry alone can show, then queues it: the object named may not be built yet, so
// the lookup and the call to assign wait for Finish.
void SceneFileReader::ReadReference(const JsonNode& node, const ReferenceTarget& target,
                                    std::function<void(Object& found)> assign) {
    ZELTO_ASSERT(currentObject_ != nullptr && currentScope_ != nullptr,
                 "a reference read outside a behaviour");
    CheckMembers(node, ReferenceKeys, "member");
    // Copies of the node and the scope let Finish report a failed lookup at the field that holds
    // the reference.
    PendingReference reference{node,    *currentScope_,   Ref<SceneObject>(currentObject_), target, {}, false,
                               nullptr, std::move(assign)};
    if (const std::optional<JsonNode> path = node.Find("object")) {
        reference.path = path->GetString();
        reference.hasPath = true;
        // A reference to the referring object itself leaves object out; neither an empty path nor
        // a bare slash stands for it.
        if (reference.path.empty() || reference.path == "/") {
            path->Fail("an empty object path");
        }
    }
    if (const std::optional<JsonNode> component = node.Find("component")) {
        const std::string& name = component->GetString();
        if (target.kind != ReferenceTarget::Kind::Behaviour) {
            component->Fail("a reference to a " + TypeLabel(*target.type) + " names no component");
        }
        reference.component = TypeRegistry::Find(name);
        if (reference.component == nullptr) {
            component->Fail("unknown component type \"" + name + "\"");
        }
    }
    references_.push_back(std::move(reference));
}

// A place with a scene makes a root, one with a parent makes a child, and an empty one makes a
// template's detached root, recorded at once so that a later failure can discard it.
Ref<SceneObject> SceneFileReader::Create(const Place& place, std::string name, TransformKind kind) {
    if (place.scene != nullptr) {
        return SceneGraph::CreateRoot(*place.scene, std::move(name), kind);
    }
    if (place.parent.Get() != nullptr) {
        return SceneObject::Create(std::move(name), place.parent, kind);
    }
    detachedRoot_ = SceneGraph::CreateDetachedRoot(std::move(name), kind);
    return detachedRoot_;
}

// The order matters: afterLoad sees references already assigned, and the file checks see
// behaviours whose afterLoad has run.
void SceneFileReader::Finish() {
    for (const PendingReference& reference : references_) {
        InScope(reference.scope, [&] { reference.assign(Pick(reference, FindObject(reference))); });
    }
    references_.clear();
    for (const LoadedBehaviour& loaded : behaviours_) {
        if (loaded.type->afterLoad) {
            try {
                loaded.type->afterLoad(*loaded.behaviour.Get());
            } catch (const ContentError& error) {
                // A ContentError that names no field is reported under the behaviour's type alone,
                // as Probe, and one that names speed as Probe.speed.
                Fail(loaded.scope,
                     error.field.empty() ? loaded.scope.label : loaded.scope.label + "." + error.field,
                     error.reason);
            }
        }
    }
    const LoadedFile loaded{file_, isScene_, roots_};
    for (const FileCheck check : TypeRegistry::FileChecks()) {
        try {
            check(loaded);
        } catch (const ObjectContentError& error) {
            // An ObjectContentError brings the object it concerns, so the message gets that
            // object's path; a plain ContentError is reported for the file alone.
            Fail(Scope{error.object, {}, {}, {}}, error.field, error.reason);
        } catch (const ContentError& error) {
            Fail(Scope{}, error.field, error.reason);
        }
    }
}

// Without a path the reference means the object that holds it. /Level/Door starts at the file's
// roots, while Door from anywhere inside Level starts among Level's children, so a relative path
// cannot name the tree's root.
SceneObject& SceneFileReader::FindObject(const PendingReference& reference) const {
    if (!reference.hasPath) {
        return *reference.referrer.Get();
    }
    std::string_view path = reference.path;
    std::vector<SceneObject*> candidates;
    if (path.starts_with('/')) {
        path.remove_prefix(1);
        for (const Ref<SceneObject>& root : roots_) {
            candidates.push_back(root.Get());
        }
    } else {
        // Relative paths start at the root of the referring object's tree.
        Ref<Transform> top = reference.referrer->transform();
        while (const Ref<Transform> parent = top->parent()) {
            top = parent;
        }
        candidates = ChildrenOf(*top->sceneObject());
    }
    SceneObject* found = nullptr;
    while (true) {
        // Each turn matches one part of the path against the candidates and then moves to the
        // children of the match. Door/Handle takes two turns; a closing slash adds an empty part,
        // which matches only an object with an empty name.
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        found = nullptr;
        int matches = 0;
        // The search goes on past the first match to count duplicates, which are an error only
        // where the path runs through them.
        for (SceneObject* candidate : candidates) {
            if (candidate->name() == part) {
                found = found == nullptr ? candidate : found;
                ++matches;
            }
        }
        if (matches == 0) {
            reference.node.Fail("no object \"" + reference.path + "\"");
        }
        if (matches > 1) {
            reference.node.Fail("\"" + reference.path + "\" is ambiguous: " + std::to_string(matches) +
                                " objects named \"" + std::string(part) + "\"");
        }
        if (slash == std::string_view::npos) {
            return *found;
        }
        path.remove_prefix(slash + 1);
        candidates = ChildrenOf(*found);
    }
}

Object& SceneFileReader::Pick(const PendingReference& reference, SceneObject& object) const {
    const std::string path = SceneGraph::PathOf(object);
    switch (reference.target.kind) {
        case ReferenceTarget::Kind::SceneObject:
            return object;
        case ReferenceTarget::Kind::Transform:
            return *object.transform();
        case ReferenceTarget::Kind::RectTransform:
            if (auto* rect = dynamic_cast<RectTransform*>(object.transform().Get())) {
                return *rect;
            }
            reference.node.Fail("\"" + path + "\" has no rect transform");
        case ReferenceTarget::Kind::Behaviour:
            break;
    }
    bool otherType = false;
    for (const Ref<Behaviour>& behaviour : object.GetBehaviours<Behaviour>()) {
        // A named component narrows the choice to behaviours of that type; accepts then tests for
        // the field's type, and the first behaviour to pass both is taken.
        if (reference.component != nullptr && !reference.component->isInstance(*behaviour)) {
            continue;
        }
        if (reference.target.accepts(*behaviour)) {
            return *behaviour.Get();
        }
        otherType = true;
    }
    const std::string wanted =
        reference.component != nullptr ? reference.component->name : TypeLabel(*reference.target.type);
    if (otherType) {
        reference.node.Fail(wanted + " on \"" + path + "\" is not a " + TypeLabel(*reference.target.type));
    }
    reference.node.Fail("no " + wanted + " on \"" + path + "\"");
}

// The scope's base is cut from the JSON path, as the object path already tells where the entry
// stands: base objects[2] and path objects[2].layer give the field layer. Without a base the whole
// path is shown.
void SceneFileReader::FailInScope(const Scope& scope, const JsonError& error) const {
    Fail(scope, FieldPath(scope.label, scope.base ? scope.base->path() : std::string(), error.keyPath),
         error.reason);
}

void SceneFileReader::Fail(const Scope& scope, const std::string& field, const std::string& reason) const {
    throw SceneFileError(file_, ObjectPath(scope), field, reason);
}

// child names an entry whose object does not exist yet. An instance called Door at the top of the
// file has no object above it and reads /Door.
std::string SceneFileReader::ObjectPath(const Scope& scope) {
    std::string path = scope.object ? SceneGraph::PathOf(*scope.object) : std::string();
    return scope.child.empty() ? path : path + "/" + scope.child;
}

}  // namespace Engine::detail
