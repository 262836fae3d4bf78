// Feeds arbitrary bytes to the texture decoder. Anything it cannot hold must be refused with a
// TextureError (never a crash, a hang, a huge allocation or undefined behaviour), and a picture it
// accepts has a size within the bounds and four bytes a pixel. Most mutations break a chunk's
// checksum, which stops the decoder at once, so each input is also decoded with every checksum made
// right: that reaches the code behind the check.

#include "engine/assets/texture.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

void Decode(std::span<const std::uint8_t> bytes) {
    using Engine::Texture;
    try {
        const Texture texture = Texture::Decode(bytes, "fuzz/input");
        if (texture.width < 1 || texture.height < 1 || texture.width > Texture::MaximumSide ||
            texture.height > Texture::MaximumSide ||
            texture.rgba.size() != static_cast<std::size_t>(texture.width) * texture.height * 4) {
            std::abort();
        }
    } catch (const Engine::TextureError&) {
    }
}

/// `bytes` with the checksum of each whole chunk after the signature set to match its type and data.
std::vector<std::uint8_t> WithChecksumsMatching(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t Signature = 8;
    constexpr std::size_t Framing = 12;  // length, type, checksum
    std::vector<std::uint8_t> fixed(bytes.begin(), bytes.end());
    std::size_t at = Signature;
    while (fixed.size() >= at + Framing) {
        const std::size_t length = std::size_t{fixed[at]} << 24 | std::size_t{fixed[at + 1]} << 16 |
                                   std::size_t{fixed[at + 2]} << 8 | std::size_t{fixed[at + 3]};
        if (length > fixed.size() - at - Framing) {
            break;
        }
        const auto checksum = crc32(0, fixed.data() + at + 4, static_cast<uInt>(4 + length));
        for (std::size_t i = 0; i < 4; ++i) {
            fixed[at + 8 + length + i] = static_cast<std::uint8_t>(checksum >> (24 - 8 * i));
        }
        at += Framing + length;
    }
    return fixed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span bytes(data, size);
    Decode(bytes);
    Decode(WithChecksumsMatching(bytes));
    return 0;
}
