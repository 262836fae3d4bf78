#include "engine/assets/detail/png_decoder.h"

#include "engine/assets/texture.h"

#include <spng.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <string_view>

namespace Engine::detail {
namespace {

constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr const char* CutShort = "cut short (the file ends before its end chunk does)";

/// The most bytes one ancillary chunk may inflate to (text, a colour profile), and the most such
/// data kept for the whole file; pictures the game draws carry little of it.
constexpr std::size_t MaximumChunkBytes = std::size_t{1} << 20;
constexpr std::size_t MaximumChunkCacheBytes = std::size_t{4} << 20;

/// Image data (IDAT) may be twice the size of its rows with their filter bytes, and this much more:
/// room for any encoder's framing, even rows stored uncompressed in small blocks and interlaced. A
/// bomb's is far larger.
constexpr std::uint64_t ImageDataSlackBytes = 64 * 1024;

std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

bool HasType(std::span<const std::uint8_t> chunk, std::string_view type) {
    return std::equal(type.begin(), type.end(), chunk.begin() + 4);
}

/// What the chunk lengths tell of a file, walked up to its end chunk.
struct ChunkLayout {
    /// The bytes of all image data (IDAT) chunks.
    std::uint64_t imageDataBytes = 0;
    /// Whether the walk met an end chunk (IEND) whole, up to its checksum's last byte.
    bool ended = false;
};

ChunkLayout WalkChunks(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t Framing = 12;  // length, type, checksum
    ChunkLayout layout;
    std::size_t at = std::size(Signature);
    while (bytes.size() - at >= Framing) {
        const std::uint32_t length = BigEndian32(bytes, at);
        if (length > bytes.size() - at - Framing) {
            break;
        }
        const auto chunk = bytes.subspan(at);
        if (HasType(chunk, "IDAT")) {
            layout.imageDataBytes += length;
        } else if (HasType(chunk, "IEND")) {
            layout.ended = true;
            break;
        }
        at += Framing + length;
    }
    return layout;
}

/// What is wrong with a file the decoder refused with `error`, in the words of our messages.
std::string Problem(int error) {
    switch (error) {
        case SPNG_IO_EOF:
        case SPNG_EOF:
            return CutShort;
        case SPNG_ECHUNK_CRC:
            return "damaged (a chunk's checksum does not match its data)";
        case SPNG_ENOIHDR:
        case SPNG_EIHDR_SIZE:
            return "no header chunk (IHDR) where it must start";
        case SPNG_EWIDTH:
        case SPNG_EHEIGHT:
            return "a width or height of 0 or past 2^31 - 1 in its header";
        case SPNG_EBIT_DEPTH:
        case SPNG_ECOLOR_TYPE:
        case SPNG_ECOMPRESSION_METHOD:
        case SPNG_EFILTER_METHOD:
        case SPNG_EINTERLACE_METHOD:
            return "a bit depth, colour type or method in its header that PNG does not define";
        case SPNG_ECHUNK_POS:
        case SPNG_ECHUNK_SIZE:
        case SPNG_ECHUNK_STDLEN:
        case SPNG_ECHUNK_TYPE:
        case SPNG_ECHUNK_UNKNOWN_CRITICAL:
        case SPNG_EDUP_PLTE:
            return "a chunk out of place, repeated, of the wrong length or of an unknown required type";
        case SPNG_ENOPLTE:
            return "a palette picture without its palette (PLTE)";
        case SPNG_EIDAT_TOO_SHORT:
            return "image data that ends before its last row";
        case SPNG_EIDAT_STREAM:
        case SPNG_EZLIB:
            return "damaged image data (not a valid compressed stream)";
        case SPNG_EFILTER:
            return "image data with a row filter PNG does not define";
        case SPNG_ECHUNK_LIMITS:
            return "more ancillary data than a picture may carry (" +
                   std::to_string(MaximumChunkBytes >> 20) + " MiB a chunk, " +
                   std::to_string(MaximumChunkCacheBytes >> 20) + " MiB in all)";
        default:
            return "cannot be decoded (damaged PNG data)";
    }
}

[[noreturn]] void Fail(const std::string& label, const std::string& problem) {
    throw TextureError(label + ": " + problem);
}

using Context = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

}  // namespace

PngPixels DecodePng(std::span<const std::uint8_t> bytes, const std::string& label, int maximumSide) {
    if (bytes.size() < std::size(Signature) ||
        !std::equal(std::begin(Signature), std::end(Signature), bytes.begin())) {
        Fail(label, "not a PNG file");
    }
    // Every chunk's checksum covers the compressed bytes as stored; the stream's own checksum of what
    // they inflate to adds nothing a damaged file could get past, and summing every pixel again took a
    // third of the decoding.
    const Context context(spng_ctx_new(SPNG_CTX_IGNORE_ADLER32), &spng_ctx_free);
    if (context == nullptr) {
        throw std::bad_alloc();
    }
    spng_ctx* const png = context.get();
    const auto side = static_cast<std::uint32_t>(maximumSide);
    // Every chunk's checksum counts: libspng passes over an ancillary chunk's bad one unless told.
    if (spng_set_image_limits(png, side, side) != 0 ||
        spng_set_chunk_limits(png, MaximumChunkBytes, MaximumChunkCacheBytes) != 0 ||
        spng_set_crc_action(png, SPNG_CRC_ERROR, SPNG_CRC_ERROR) != 0 ||
        spng_set_png_buffer(png, bytes.data(), bytes.size()) != 0) {
        Fail(label, "cannot be decoded (the decoder refused its settings)");
    }

    spng_ihdr header{};
    if (const int error = spng_get_ihdr(png, &header); error != 0) {
        if (error == SPNG_EUSER_WIDTH || error == SPNG_EUSER_HEIGHT) {
            // The header is where a PNG's first chunk holds it: the signature and its length passed.
            Fail(label, std::to_string(BigEndian32(bytes, 16)) + "x" +
                            std::to_string(BigEndian32(bytes, 20)) + " pixels, larger than " +
                            std::to_string(maximumSide) + " on a side");
        }
        Fail(label, Problem(error));
    }
    // What the pixels take (at most 64 MiB for 4096 x 4096) is known before they are allocated.
    std::size_t rawBytes = 0;
    std::size_t rgbaBytes = 0;
    if (spng_decoded_image_size(png, SPNG_FMT_PNG, &rawBytes) != 0 ||
        spng_decoded_image_size(png, SPNG_FMT_RGBA8, &rgbaBytes) != 0 ||
        rgbaBytes != std::size_t{header.width} * header.height * 4) {
        Fail(label, "cannot be decoded (its size does not add up)");
    }
    // libspng takes an end chunk whose checksum is cut short for whole (its end-of-input code is the
    // one it gives a checksum to pass over), so the file's last byte is checked here.
    const ChunkLayout layout = WalkChunks(bytes);
    if (!layout.ended) {
        Fail(label, CutShort);
    }
    // A bomb: a few pixels whose image data inflates to far more than they need.
    const std::uint64_t imageData = layout.imageDataBytes;
    const std::uint64_t mostImageData = 2 * (std::uint64_t{rawBytes} + header.height) + ImageDataSlackBytes;
    if (imageData > mostImageData) {
        Fail(label, std::to_string(imageData) + " bytes of image data, more than a " +
                        std::to_string(header.width) + "x" + std::to_string(header.height) +
                        " picture can need (at most " + std::to_string(mostImageData) +
                        "); refused before inflating it");
    }

    PngPixels pixels;
    pixels.width = static_cast<int>(header.width);
    pixels.height = static_cast<int>(header.height);
    pixels.rgba.resize(rgbaBytes);
    if (const int error =
            spng_decode_image(png, pixels.rgba.data(), rgbaBytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
        error != 0) {
        Fail(label, Problem(error));
    }
    // The chunks after the image data, up to the end chunk's checksum.
    if (const int error = spng_decode_chunks(png); error != 0) {
        Fail(label, Problem(error));
    }
    return pixels;
}

}  // namespace Engine::detail
