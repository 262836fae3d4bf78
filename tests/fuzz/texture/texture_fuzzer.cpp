// Feeds arbitrary bytes to the texture decoder. Anything it cannot hold must be refused with a
// TextureError (never a crash, a hang, a huge allocation or undefined behaviour), and a picture it
// accepts has a size within the bounds and four bytes a pixel.

#include "engine/assets/texture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Engine::Texture;
    try {
        const Texture texture = Texture::Decode(std::span(data, size), "fuzz/input");
        if (texture.width < 1 || texture.height < 1 || texture.width > Texture::MaximumSide ||
            texture.height > Texture::MaximumSide ||
            texture.rgba.size() != static_cast<std::size_t>(texture.width) * texture.height * 4) {
            std::abort();
        }
    } catch (const Engine::TextureError&) {
    }
    return 0;
}
