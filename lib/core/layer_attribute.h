#pragma once

#include "engine/core/field_kind.h"
#include "engine/core/json_node.h"

#include <cstdint>

namespace ZeltoLib::Mono {

/// A 32-bit physics layer field (RagdollMono::ragdollLayer). In code it is the layer number, read and
/// assigned like the int32 it holds; a file gives a layer name of the physics settings or a number
/// from 0 to 31, or -1 for no layer chosen, and anything else is an error naming the field.
struct LayerAttribute {
    /// No layer chosen; the field's owner picks one.
    static constexpr std::int32_t NoLayer = -1;

    // Implicit both ways by design: the field stands wherever its layer number is used.
    constexpr LayerAttribute(std::int32_t number = NoLayer) noexcept : layer(number) {}
    constexpr operator std::int32_t() const noexcept { return layer; }

    std::int32_t layer;
};

/// Reads a layer name or number into `value`; a JsonError at `node` for an unknown name or a number
/// outside -1 to 31.
void ReadLayer(const Engine::JsonNode& node, LayerAttribute& value);

}  // namespace ZeltoLib::Mono

namespace Engine {

/// In files: a layer name ("Ragdoll") or a number from -1 to 31; written as the number.
template <>
struct FieldKind<ZeltoLib::Mono::LayerAttribute> : ValueFieldKind<ZeltoLib::Mono::LayerAttribute> {
    static void Read(const JsonNode& node, ZeltoLib::Mono::LayerAttribute& value, FieldReader& /*reader*/) {
        ZeltoLib::Mono::ReadLayer(node, value);
    }
    static void Write(ZeltoLib::Mono::LayerAttribute value, FieldWriter& writer) {
        writer.Integer(value.layer);
    }
};

}  // namespace Engine
