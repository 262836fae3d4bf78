#include "engine/assets/texture.h"

#include "engine/assets/asset_field_reader.h"
#include "engine/assets/detail/asset_files.h"
#include "engine/assets/detail/png_decoder.h"
#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"

#include <filesystem>
#include <future>
#include <map>
#include <utility>
#include <vector>

namespace Engine {
namespace {

/// The largest PNG file read, far above any picture of MaximumSide the game would hold.
constexpr std::uintmax_t MaximumFileBytes = 64u * 1024u * 1024u;

/// A picture decoding, or decoded, on a thread of its own.
struct Decoding {
    std::shared_future<std::shared_ptr<const Texture>> texture;
};

/// Textures by file, decoding or decoded.
std::map<std::filesystem::path, std::shared_ptr<const Decoding>>& Loaded() {
    static std::map<std::filesystem::path, std::shared_ptr<const Decoding>> loaded;
    return loaded;
}

/// The bytes of the picture `name` in `file`.
std::vector<std::uint8_t> ReadFile(std::string_view name, const std::filesystem::path& file) {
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
    try {
        return Files::ReadAllBytes(file);
    } catch (const FileError& failure) {
        throw TextureError(label + ": cannot be read (" + failure.what() + ")");
    }
}

/// What `decoding` of `file` gives. A picture that does not decode is forgotten, so that the next
/// load reads its file again and says so again.
std::shared_ptr<const Texture> Finished(const std::filesystem::path& file,
                                        const std::shared_ptr<const Decoding>& decoding) {
    try {
        return decoding->texture.get();
    } catch (...) {
        const auto entry = Loaded().find(file);
        if (entry != Loaded().end() && entry->second == decoding) {
            Loaded().erase(entry);
        }
        throw;
    }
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
    return "assets/" + detail::ShownName(name) + ".png";
}

std::shared_ptr<const Texture> Texture::Load(std::string_view name) {
    return StartLoading(name)();
}

std::function<std::shared_ptr<const Texture>()> Texture::StartLoading(std::string_view name) {
    if (const std::string problem = detail::ResourceNameProblem(name, ".png"); !problem.empty()) {
        throw TextureError("refused image name \"" + detail::ShownName(name) + "\": " + problem);
    }
    std::filesystem::path file = Resources::root() / (std::string(name) + ".png");
    auto [at, added] = Loaded().try_emplace(file);
    if (added) {
        try {
            // The decoder keeps to the bytes and the name it is given: nothing it touches is shared.
            at->second = std::make_shared<const Decoding>(Decoding{
                std::async(std::launch::async, [bytes = ReadFile(name, file), shown = std::string(name)] {
                    return std::make_shared<const Texture>(Decode(bytes, shown));
                }).share()});
        } catch (...) {
            Loaded().erase(at);
            throw;
        }
    }
    return [file = std::move(file), decoding = at->second] { return Finished(file, decoding); };
}

std::string TextureName::ReadChecked(const JsonNode& node, FieldReader& reader) {
    if (node.isNull()) {
        return {};
    }
    std::string name = node.GetString();
    if (name.empty()) {
        return name;
    }
    // Copied: a check put off runs after this read has returned.
    const auto fail = [node](const TextureError& error) { node.Fail(error.what()); };
    std::function<std::shared_ptr<const Texture>()> finish;
    try {
        finish = Texture::StartLoading(name);
    } catch (const TextureError& error) {
        fail(error);
    }
    const auto check = [finish = std::move(finish), fail] {
        try {
            static_cast<void>(finish());
        } catch (const TextureError& error) {
            fail(error);
        }
    };
    if (auto* assets = dynamic_cast<AssetFieldReader*>(&reader)) {
        assets->CheckLater(check);
    } else {
        check();
    }
    return name;
}

}  // namespace Engine
