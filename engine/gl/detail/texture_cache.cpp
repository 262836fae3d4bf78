/*
 * Turns texture names into GL texture objects, uploading a name and wrap pair on its first request
 * and returning the stored object afterwards. A name that fails to load is remembered and gives 0
 * from then on without another attempt.
 */
#include "engine/gl/detail/texture_cache.h"

#include "engine/assets/texture.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace Engine::detail {
namespace {

GlHandle Upload(const Texture& texture, TextureWrap wrap) {
    const TextureBindingGuard keep;
    GlHandle handle(GlHandle::Kind::Texture);
    const auto rowBytes = static_cast<std::size_t>(texture.width) * 4;
    std::vector<std::uint8_t> bottomUp(texture.rgba.size());
    for (std::size_t row = 0; row < static_cast<std::size_t>(texture.height); ++row) {
        // At height 3, rows 0, 1 and 2 are read from source rows 2, 1 and 0.
        const std::size_t from = (static_cast<std::size_t>(texture.height) - 1 - row) * rowBytes;
        std::copy_n(texture.rgba.begin() + static_cast<std::ptrdiff_t>(from), rowBytes,
                    bottomUp.begin() + static_cast<std::ptrdiff_t>(row * rowBytes));
    }
    glBindTexture(GL_TEXTURE_2D, handle.name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomUp.data());
    // Has to follow the upload of level 0, and the mipmap filter below needs the levels: without
    // them the texture is incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint mode = wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
    return handle;
}

}  // namespace

// Failures are kept by name alone, so one under Clamp also answers for Repeat.
GLuint TextureCache::Get(const std::string& name, TextureWrap wrap) {
    if (failed_.contains(name)) {
        return 0;
    }
    // Wrap mode is stored in the texture object, so a name used both ways needs two.
    const auto key = std::make_pair(name, wrap);
    if (const auto found = textures_.find(key); found != textures_.end()) {
        return found->second.name();
    }
    try {
        const std::shared_ptr<const Texture> texture = Texture::Load(name);
        return textures_.emplace(key, Upload(*texture, wrap)).first->second.name();
    } catch (const TextureError& error) {
        failed_.insert(name);
        Log::Warning(std::string("drawn without its texture: ") + error.what());
        return 0;
    }
}

}  // namespace Engine::detail
