/*
 * Hands the field and reason to ContentError and keeps a Ref to the object at fault.
 */
#include "engine/assets/file_check.h"

#include "engine/scene/scene_object.h"

#include <utility>

namespace Engine {

ObjectContentError::ObjectContentError(SceneObject& object, std::string field, std::string reason)
    : ContentError(std::move(field), std::move(reason)), object(&object) {}

}  // namespace Engine
