#pragma once

#include "engine/assets/errors.h"
#include "engine/core/ref.h"
#include "engine/scene/fwd.h"

#include <span>
#include <string>
#include <string_view>

namespace Engine {

/// A scene or template file just built, dormant, as a file check sees it: after every reference is
/// resolved and every after-load hook has run, before anything wakes.
struct LoadedFile {
    /// The file under the assets root as error messages name it (Resources::FileLabel: "assets/...").
    std::string_view file;
    /// A scene file; otherwise a template file (one root).
    bool isScene = false;
    /// The file's own roots, in order.
    std::span<const Ref<SceneObject>> roots;
};

/// A rule over a whole file (registered with TypeRegistry::RegisterFileCheck): throws ContentError,
/// or ObjectContentError to name the object at fault, when the file breaks it.
using FileCheck = void (*)(const LoadedFile& file);

/// A content rule broken by one object of a file: the load fails with the file, the object's path
/// and `field` ("TemplateReferences.playerEntitiesTemplates", or empty for the object as a whole).
class ObjectContentError : public ContentError {
  public:
    ObjectContentError(SceneObject& object, std::string field, std::string reason);
    Ref<SceneObject> object;
};

}  // namespace Engine
