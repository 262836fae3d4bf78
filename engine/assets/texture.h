#pragma once

#include "engine/core/field_kind.h"
#include "engine/core/json_node.h"

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A texture that cannot be loaded; the message names the file and what is wrong with it.
class TextureError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// A picture from a PNG file under the assets root: "ui/settings" is <root>/ui/settings.png. 8-bit
/// RGBA, rows top to bottom, as the file holds them (colours are not premultiplied).
struct Texture {
    /// Each side's largest length in pixels; larger pictures are refused before they are decoded.
    static constexpr int MaximumSide = 4096;

    /// The logical name it was loaded by.
    std::string name;
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes.
    std::vector<std::uint8_t> rgba;

    /// The texture `name`, decoded on first use and shared after that (per assets root). Throws
    /// TextureError naming the file for a refused name (one whose file resolves outside the assets
    /// root too), a missing or unreadable file, and what Decode
    /// refuses.
    [[nodiscard]] static std::shared_ptr<const Texture> Load(std::string_view name);
    /// The picture in `bytes`, named `name` (and its file in errors). Throws TextureError for bytes
    /// that are no PNG file, a picture larger than MaximumSide, one whose image data is far more than
    /// its pixels need (refused before it is inflated), a chunk whose checksum does not match, a file
    /// cut short, and one that does not decode.
    [[nodiscard]] static Texture Decode(std::span<const std::uint8_t> bytes, std::string_view name);
    /// The file of `name` as messages show it (Resources::FileLabel): "assets/ui/settings.png".
    [[nodiscard]] static std::string FileLabel(std::string_view name);
};

/// A file's field that names a texture: a string (empty, or null, for none). A name that does not
/// load (Texture::Load) is an error of the field, naming the image.
struct TextureName {
    std::string name;

    [[nodiscard]] bool empty() const noexcept { return name.empty(); }
    friend bool operator==(const TextureName&, const TextureName&) = default;

    /// Reads `node` as a texture name and loads it; JsonNode::Fail naming the image otherwise.
    [[nodiscard]] static std::string ReadChecked(const JsonNode& node);
};

template <>
struct FieldKind<TextureName> : ValueFieldKind<TextureName> {
    static void Read(const JsonNode& node, TextureName& value, FieldReader& /*reader*/) {
        value.name = TextureName::ReadChecked(node);
    }
};

}  // namespace Engine
