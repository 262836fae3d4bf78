#pragma once

#include "engine/assets/texture.h"
#include "engine/core/field_kind.h"
#include "engine/core/json_node.h"

#include <string>

namespace Engine {

/// An image for a widget, named as an asset: "ui/knob_on" is the PNG file <assets>/ui/knob_on.png
/// (Texture). `Sprite{}` is no sprite: an Image without one is drawn as a plain rectangle of its
/// colour.
struct Sprite {
    std::string name;

    /// No sprite.
    [[nodiscard]] bool empty() const noexcept { return name.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

/// In files: the sprite's name, or null for none. A name whose image does not load is an error of
/// the field, naming the image.
template <>
struct FieldKind<Sprite> : ValueFieldKind<Sprite> {
    static void Read(const JsonNode& node, Sprite& value, FieldReader& /*reader*/) {
        value.name = TextureName::ReadChecked(node);
    }
};

}  // namespace Engine
