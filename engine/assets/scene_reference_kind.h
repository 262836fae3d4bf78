#pragma once

#include "engine/assets/asset_field_reader.h"
#include "engine/assets/reference_target.h"
#include "engine/core/field_kind.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <concepts>

namespace Engine {

/// Scene objects, transforms (plain or rectangle) and behaviours can be referred to inside a file.
template <class T>
concept SceneReferenceTarget = std::same_as<T, SceneObject> || std::same_as<T, Transform> ||
    std::same_as<T, RectTransform> || std::derived_from<T, Behaviour>;

/// {"object": PATH, "component": TYPE}, or null for a missing Ref; see docs/scene-format.md. Read from
/// scene and template files only, never written.
template <SceneReferenceTarget T>
struct FieldKind<Ref<T>> : RefFieldKind<T> {
    static void Read(const JsonNode& node, Ref<T>& value, FieldReader& reader) {
        value = nullptr;
        if (node.isNull()) {
            return;
        }
        AssetFieldReader::Of(reader, node)
            .ReadReference(node, ReferenceTarget::For<T>(),
                           [&value](Object& found) { value = Ref<T>(static_cast<T*>(&found)); });
    }
};

}  // namespace Engine
