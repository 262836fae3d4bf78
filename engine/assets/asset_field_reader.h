#pragma once

#include "engine/assets/reference_target.h"
#include "engine/core/field_reader.h"
#include "engine/core/json_node.h"
#include "engine/core/ref.h"

#include <functional>

namespace Engine {

class Object;
class Resource;
struct ResourceKind;

/// The reader of scene, template and data files, handed to every FieldKind<T>::Read there: members
/// naming no field are errors, and references to objects and resources can be read. Errors in a
/// value are raised with `node.Fail(reason)` (or any JsonNode getter); the loader adds the file, the
/// object path and the field to them.
class AssetFieldReader : public FieldReader {
  public:
    /// Reads the reference `{"object": PATH, "component": TYPE}` at `node` and calls `assign` with the
    /// object, transform or behaviour it names once the whole file is built (before anything wakes).
    /// Data resource files hold no objects: there a reference is an error.
    virtual void ReadReference(const JsonNode& node, const ReferenceTarget& target,
                               std::function<void(Object& found)> assign) = 0;

    /// The resource named by the string at `node`, loaded on first use; missing for null. A refused
    /// name, a name no file has and a resource of another kind are errors at `node`; a broken
    /// resource file fails with that file's own SceneFileError.
    [[nodiscard]] Ref<Resource> ReadResource(const JsonNode& node, const ResourceKind& kind);

    /// `reader` as an asset file's reader; an error at `node` when the text being read is not an asset
    /// file (references are read from asset files only).
    [[nodiscard]] static AssetFieldReader& Of(FieldReader& reader, const JsonNode& node);

  protected:
    AssetFieldReader() noexcept : FieldReader(UnknownMembers::Fail) {}
};

}  // namespace Engine
