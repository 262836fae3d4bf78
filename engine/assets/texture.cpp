/*
 * Turns logical image names into decoded RGBA pictures and shares each one among its users. Load
 * looks in a map keyed by the file's path, then on a miss checks the name, has ReadFile check and
 * read the file, and stores what Decode returns. A name or file that is refused raises
 * TextureError, which ReadChecked turns into an error of the JSON field holding the name.
 */
#include "engine/assets/texture.h"

#include "engine/assets/detail/asset_files.h"
#include "engine/assets/detail/png_decoder.h"
#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"

#include <filesystem>
#include <map>
#include <utility>

namespace Engine {
namespace {

/// The largest PNG file read, far above any picture of MaximumSide the game would hold.
constexpr std::uintmax_t MaximumFileBytes = 64u * 1024u * 1024u;

/// Decoded textures by file.
std::map<std::filesystem::path, std::shared_ptr<const Texture>>& Loaded() {
    // The key includes the assets root, so the same name under another root is a separate entry.
    // Nothing here erases entries: a texture stays in memory after its last user lets go.
    static std::map<std::filesystem::path, std::shared_ptr<const Texture>> loaded;
    return loaded;
}

/// The texture in `file`, read and decoded.
std::shared_ptr<const Texture> ReadFile(std::string_view name, const std::filesystem::path& file) {
    const std::string label = Texture::FileLabel(name);
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) {
        throw TextureError(label + ": no such image");
    }
    // Directories and FIFOs stop here, before a read that could block on them.
    if (!std::filesystem::is_regular_file(status)) {
        throw TextureError(label + ": not a file");
    }
    // Exactly 67108864 bytes still passes, one more is refused. When the size cannot be told,
    // file_size returns the largest uintmax_t, which is refused here too.
    if (std::filesystem::file_size(file, error) > MaximumFileBytes) {
        throw TextureError(label + ": larger than " + std::to_string(MaximumFileBytes / (1024 * 1024)) +
                           " MiB");
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Files::ReadAllBytes(file);
    } catch (const FileError& failure) {
        throw TextureError(label + ": cannot be read (" + failure.what() + ")");
    }
    return std::make_shared<const Texture>(Texture::Decode(bytes, name));
}

}  // namespace

Texture Texture::Decode(std::span<const std::uint8_t> bytes, std::string_view name) {
    const std::string label = FileLabel(name);
    if (bytes.size() > MaximumFileBytes) {
        throw TextureError(label + ": larger than " + std::to_string(MaximumFileBytes / (1024 * 1024)) +
                           " MiB");
    }
    detail::PngPixels pixels = detail::DecodePng(bytes, label, MaximumSide);
    Texture texture;
    texture.name = std::string(name);
    texture.width = pixels.width;
    texture.height = pixels.height;
    texture.rgba = std::move(pixels.rgba);
    return texture;
}

std::string Texture::FileLabel(std::string_view name) {
    return Resources::FileLabel(detail::ShownName(name) + ".png");
}

std::shared_ptr<const Texture> Texture::Load(std::string_view name) {
    // Only a name that passed the checks below is ever kept: a picture loaded already needs none.
    const std::filesystem::path file = Resources::root() / (std::string(name) + ".png");
    if (const auto loaded = Loaded().find(file); loaded != Loaded().end()) {
        return loaded->second;
    }
    if (const std::string problem = detail::ResourceNameProblem(name, ".png"); !problem.empty()) {
        throw TextureError("refused image name \"" + detail::ShownName(name) + "\": " + problem);
    }
    std::shared_ptr<const Texture> texture = ReadFile(name, file);
    // Reached only when the read succeeded: a failed load leaves no entry, and the next Load of
    // that name tries the file again.
    Loaded().emplace(file, texture);
    return texture;
}

std::string TextureName::ReadChecked(const JsonNode& node) {
    if (node.isNull()) {
        return {};
    }
    std::string name = node.GetString();
    if (!name.empty()) {
        try {
            // The texture itself is not needed here, but the call leaves it in the map, where a
            // later Load under the same root finds it.
            static_cast<void>(Texture::Load(name));
        } catch (const TextureError& error) {
            node.Fail(error.what());
        }
    }
    return name;
}

}  // namespace Engine
