#include "engine/assets/texture.h"

#include "engine/assets/detail/asset_files.h"
#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"

#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <utility>

namespace Engine {
namespace {

/// The largest PNG file read, far above any picture of MaximumSide the game would hold.
constexpr std::uintmax_t MaximumFileBytes = 64u * 1024u * 1024u;

/// Decoded textures by file.
std::map<std::filesystem::path, std::shared_ptr<const Texture>>& Loaded() {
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
    if (!std::filesystem::is_regular_file(status)) {
        throw TextureError(label + ": not a file");
    }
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
    // stb_image reads other formats too; the assets hold PNG files only.
    static constexpr std::uint8_t PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < std::size(PngSignature) ||
        !std::equal(std::begin(PngSignature), std::end(PngSignature), bytes.begin())) {
        throw TextureError(label + ": not a PNG file");
    }
    const auto size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) == 0) {
        throw TextureError(label + ": not a picture stb_image reads (" + stbi_failure_reason() + ")");
    }
    if (width > MaximumSide || height > MaximumSide) {
        throw TextureError(label + ": " + std::to_string(width) + "x" + std::to_string(height) +
                           " pixels, larger than " + std::to_string(MaximumSide) + " on a side");
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4), &stbi_image_free);
    if (pixels == nullptr) {
        throw TextureError(label + ": cannot be decoded (" + stbi_failure_reason() + ")");
    }
    Texture texture;
    texture.name = std::string(name);
    texture.width = width;
    texture.height = height;
    texture.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
    return texture;
}

std::string Texture::FileLabel(std::string_view name) {
    return "assets/" + detail::ShownName(name) + ".png";
}

std::shared_ptr<const Texture> Texture::Load(std::string_view name) {
    if (const std::string problem = detail::ResourceNameProblem(name); !problem.empty()) {
        throw TextureError("refused image name \"" + detail::ShownName(name) + "\": " + problem);
    }
    const std::filesystem::path file = Resources::root() / (std::string(name) + ".png");
    auto [at, added] = Loaded().try_emplace(file);
    if (added) {
        try {
            at->second = ReadFile(name, file);
        } catch (...) {
            Loaded().erase(at);
            throw;
        }
    }
    return at->second;
}

std::string TextureName::ReadChecked(const JsonNode& node) {
    if (node.isNull()) {
        return {};
    }
    std::string name = node.GetString();
    if (!name.empty()) {
        try {
            static_cast<void>(Texture::Load(name));
        } catch (const TextureError& error) {
            node.Fail(error.what());
        }
    }
    return name;
}

}  // namespace Engine
