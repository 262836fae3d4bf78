/*
 * Tests the decoding of PNG bytes into RGBA pixels, the loading of pictures by name, and the
 * wording of refusals. Pictures are either literal byte tables or files put together from chunks:
 * Header, ImageData and End make the chunks and Png joins them behind a signature, while Flipped
 * and Cut damage a finished file. Decode is given such bytes directly, whereas Load and
 * ReadChecked look for files under the temporary assets root that the fixture sets. Bad input is
 * expected to throw, and the tests compare parts of the error text.
 */
#include "engine/assets/texture.h"

#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/json.h"
#include "engine/core/json_node.h"
#include "tests/lib/temp_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

/// A 2 x 2 RGBA PNG, rows top to bottom: red, green / blue, half-transparent white.
const std::vector<std::uint8_t> FourPixels = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x13, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
    0x1f, 0x0c, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49, 0x49, 0x09, 0x78, 0x9c, 0x51, 0x17, 0x92,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

/// The same 2 x 2 picture's file sections: its header chunk ends at 33, its image data chunk's
/// checksum takes bytes 60 to 63, the end chunk the last 12.
constexpr std::size_t HeaderChecksum = 29;
// A flip here leaves the compressed data intact, so the refusal must come from comparing checksums
// and not from a failed inflate.
constexpr std::size_t ImageDataChecksum = 60;
// An end chunk has no data: 4 bytes of length, 4 of type and 4 of checksum.
constexpr std::size_t EndChunkBytes = 12;

/// An 8-bit grey 3 x 2 PNG: black, mid grey, white / 64, 32, 16.
const std::vector<std::uint8_t> GreyPixels = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x00, 0x00, 0x00, 0x00, 0xb8,
    0x1f, 0x39, 0xc6, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x60,
    0x68, 0xf8, 0xcf, 0xe0, 0xa0, 0x20, 0x00, 0x00, 0x09, 0x13, 0x01, 0xf0, 0xf3, 0xf8, 0x18,
    0xf1, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

/// A 2 x 2 PNG of two palette colours, red and blue: red, blue / blue, red.
const std::vector<std::uint8_t> PalettePixels = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x03, 0x00, 0x00, 0x00, 0x45,
    0x68, 0xfd, 0x16, 0x00, 0x00, 0x00, 0x06, 0x50, 0x4c, 0x54, 0x45, 0xff, 0x00, 0x00, 0x00,
    0x00, 0xff, 0x6c, 0xa1, 0xfd, 0x8e, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78,
    0xda, 0x63, 0x60, 0x60, 0x04, 0x42, 0x00, 0x00, 0x0c, 0x00, 0x03, 0x15, 0x9e, 0x18, 0xfc,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

using Bytes = std::vector<std::uint8_t>;

// Writes the highest byte first, as PNG stores its integers; the cast keeps the low 8 bits of each
// shift. 5000 is 0x1388 and becomes 00 00 13 88.
void AppendBigEndian32(Bytes& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

/// A chunk of `type` holding `data`, with its checksum.
Bytes Chunk(std::string_view type, std::span<const std::uint8_t> data) {
    Bytes chunk;
    // The length counts the data alone, without the type, the checksum or itself.
    AppendBigEndian32(chunk, static_cast<std::uint32_t>(data.size()));
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the length. Exactly four bytes of `type`
    // are read, so it must hold at least four; a PNG type has just four.
    auto checksum = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
    if (!data.empty()) {  // with no data crc32 starts afresh
        checksum = crc32(checksum, data.data(), static_cast<uInt>(data.size()));
    }
    AppendBigEndian32(chunk, static_cast<std::uint32_t>(checksum));
    return chunk;
}

/// The header chunk of a width x height picture (8-bit RGBA unless told).
Bytes Header(std::uint32_t width, std::uint32_t height, std::uint8_t depth = 8, std::uint8_t colourType = 6) {
    Bytes data;
    AppendBigEndian32(data, width);
    AppendBigEndian32(data, height);
    // Together with the two sizes this makes the 13 bytes of a PNG header. The three zeros are the
    // compression, filter and interlace methods. Nothing is checked here, so tests can ask for a
    // depth or colour type that PNG does not allow.
    data.insert(data.end(), {depth, colourType, 0, 0, 0});
    return Chunk("IHDR", data);
}

/// `raw` as a zlib stream.
Bytes Deflated(const Bytes& raw) {
    // compressBound gives the worst-case size. compress takes `size` as the room available and
    // sets it to the bytes written, which is why the buffer is trimmed afterwards.
    Bytes stream(compressBound(static_cast<uLong>(raw.size())));
    uLongf size = stream.size();
    EXPECT_EQ(compress(stream.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
    stream.resize(size);
    return stream;
}

/// A zlib stream that inflates to `mebibytes` MiB of zeros (made fast, at the lowest level).
Bytes DeflatedZeros(int mebibytes) {
    // One block of zeros is fed in again for each MiB, so the full inflated size is never held in
    // memory. `mebibytes` must be at least 1: with 0 the loop does not run and no stream is made.
    const Bytes zeros(std::size_t{1} << 20);
    Bytes stream;
    Bytes piece(std::size_t{1} << 20);
    // Zeroed so that zlib finds null allocator fields and uses its own allocation functions.
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, 1), Z_OK);
    for (int i = 0; i < mebibytes; ++i) {
        z.next_in = const_cast<Bytef*>(zeros.data());
        z.avail_in = static_cast<uInt>(zeros.size());
        // The stream is ended with the last block; finishing sooner would leave no way to add the
        // remaining ones.
        const int flush = i + 1 == mebibytes ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer means deflate may have more to give, so it is called again with an
        // emptied buffer until some room is left over.
        do {
            z.next_out = piece.data();
            z.avail_out = static_cast<uInt>(piece.size());
            deflate(&z, flush);
            // next_out has moved just past the last byte written, so this range is what the call
            // produced.
            stream.insert(stream.end(), piece.data(), z.next_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return stream;
}

/// A PNG file of these chunks.
Bytes Png(std::initializer_list<Bytes> chunks) {
    // The first 8 bytes of a good picture are the PNG signature. Chunks follow as given, with
    // nothing added or reordered, so a test can leave out the image data or the end chunk.
    Bytes file(FourPixels.begin(), FourPixels.begin() + 8);
    for (const Bytes& chunk : chunks) {
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}

// `raw` must already carry a filter byte before each row, as Rows makes it.
Bytes ImageData(const Bytes& raw) {
    return Chunk("IDAT", Deflated(raw));
}
Bytes End() {
    return Chunk("IEND", {});
}

/// `rows` rows of `rowBytes` zero bytes, each after its filter byte.
Bytes Rows(std::size_t rows, std::size_t rowBytes, std::uint8_t filter = 0) {
    // Rows(2, 8) gives 18 bytes, with the filter bytes at 0 and 9.
    Bytes raw(rows * (rowBytes + 1), 0);
    for (std::size_t i = 0; i < rows; ++i) {
        raw[i * (rowBytes + 1)] = filter;
    }
    return raw;
}

// Works on its own copy, so the shared picture constants stay intact, and changes a single bit. An
// offset past the end throws instead of writing outside the vector.
Bytes Flipped(Bytes bytes, std::size_t at) {
    bytes.at(at) ^= 0x01;
    return bytes;
}

// `length` must not exceed the size of `bytes`, as the range is not checked.
Bytes Cut(const Bytes& bytes, std::size_t length) {
    return {bytes.begin(), bytes.begin() + length};
}

// Gives each test its own assets root. The members are built before the constructor body runs and
// destroyed after the destructor body, so the directory exists both when the root is set and when
// Resources is reset.
class TextureTest : public ::testing::Test {
  protected:
    TextureTest() { Resources::SetRoot(root_.path()); }
    ~TextureTest() override { Resources::ResetForTests(); }

    ZeltoLib::Testing::TempDirectory root_;
};

TEST_F(TextureTest, DecodesAPngOnceWithItsRowsTopToBottom) {
    root_.Write("ui/four.png", FourPixels);
    const std::shared_ptr<const Texture> texture = Texture::Load("ui/four");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, "ui/four");
    EXPECT_EQ(texture->width, 2);
    EXPECT_EQ(texture->height, 2);
    const std::vector<std::uint8_t> expected = {255, 0, 0,   255, 0,   255, 0,   255,
                                                0,   0, 255, 255, 255, 255, 255, 128};
    EXPECT_EQ(texture->rgba, expected);
    // Comparing shared pointers compares addresses, so a second object with equal pixels would
    // fail here.
    EXPECT_EQ(Texture::Load("ui/four"), texture) << "decoded once, then shared";
}

TEST_F(TextureTest, DecodesGreyAndPalettePicturesToRgba) {
    // `file` refers to the constants above, which outlive the table. A grey value g is expected as
    // g, g, g, 255, so the 3 x 2 picture gives 24 bytes; a palette index is expected as its colour
    // with full alpha.
    const struct {
        const char* name;
        const Bytes& file;
        int width;
        int height;
        Bytes rgba;
    } cases[] = {
        {"grey", GreyPixels, 3, 2, {0,  0,  0,  255, 128, 128, 128, 255, 255, 255, 255, 255,  //
                                    64, 64, 64, 255, 32,  32,  32,  255, 16,  16,  16,  255}},
        {"palette", PalettePixels, 2, 2, {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Texture texture = Texture::Decode(c.file, c.name);
        EXPECT_EQ(texture.width, c.width);
        EXPECT_EQ(texture.height, c.height);
        EXPECT_EQ(texture.rgba, c.rgba);
    }
}

TEST_F(TextureTest, APictureAtTheSideLimitDecodes) {
    constexpr std::uint32_t Side = Texture::MaximumSide;
    const Texture wide =
        Texture::Decode(Png({Header(Side, 1), ImageData(Rows(1, Side * 4)), End()}), "ui/wide");
    EXPECT_EQ(wide.width, Texture::MaximumSide);
    // The raw data holds 5 bytes a row, a filter byte and one RGBA pixel, but the decoded picture
    // holds 4, which the size check below confirms.
    const Texture tall = Texture::Decode(Png({Header(1, Side), ImageData(Rows(Side, 4)), End()}), "ui/tall");
    EXPECT_EQ(tall.height, Texture::MaximumSide);
    EXPECT_EQ(tall.rgba.size(), std::size_t{Side} * 4);
}

TEST_F(TextureTest, RefusesABadPictureWithWhatIsWrongBeforeTakingItsMemory) {
    // A bomb: 1 x 1 pixels, 32 MiB of image data once inflated; and the same in 4 KiB chunks.
    const Bytes bombStream = DeflatedZeros(32);
    const Bytes bomb = Png({Header(1, 1), Chunk("IDAT", bombStream), End()});
    Bytes bombInPieces = Png({Header(1, 1)});
    // Every piece is a well-formed chunk with its own checksum, so the file can be refused only
    // for its total and not for damage. A stream of 10000 bytes would be cut into 4096, 4096 and
    // 1808.
    for (std::size_t at = 0; at < bombStream.size(); at += 4096) {
        const Bytes piece = Chunk(
            "IDAT", std::span(bombStream).subspan(at, std::min<std::size_t>(4096, bombStream.size() - at)));
        bombInPieces.insert(bombInPieces.end(), piece.begin(), piece.end());
    }
    const Bytes end = End();
    bombInPieces.insert(bombInPieces.end(), end.begin(), end.end());
    const std::string_view text = "A comment";
    Bytes badText = Chunk("tEXt", std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    // The last byte of a chunk belongs to its checksum, so the text itself stays as it was.
    badText.back() ^= 0x01;
    // A compressed text chunk starts with its keyword, a zero that ends it and a zero for the
    // compression method; the zlib stream follows. It inflates to 2 MiB, past the limit of 1 MiB a
    // chunk.
    Bytes bigText = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    const Bytes twoMebibytes = DeflatedZeros(2);
    bigText.insert(bigText.end(), twoMebibytes.begin(), twoMebibytes.end());
    const std::string_view jpeg = "\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01";

    struct Case {
        std::string name;
        Bytes file;
        std::string problem;
    };
    // `problem` is a part of the message, not all of it. The oversized pictures have no image
    // data, which would be an error of its own, so their sides must be judged from the header
    // first. For "rows missing", a 2 x 2 picture needs 2 * (8 + 1) = 18 raw bytes and gets 9. Byte
    // 45 lies inside the image data, which runs up to its checksum at 60.
    std::vector<Case> cases = {
        {"bomb", bomb,
         "bytes of image data, more than a 1x1 picture can need (at most 65546); refused before"},
        {"bomb in pieces", bombInPieces, "bytes of image data, more than a 1x1 picture can need"},
        {"wide", Png({Header(5000, 10), End()}), "5000x10 pixels, larger than 4096 on a side"},
        {"tall", Png({Header(10, 5000), End()}), "10x5000 pixels, larger than 4096 on a side"},
        {"one past the side", Png({Header(4097, 1), End()}), "4097x1 pixels, larger than 4096 on a side"},
        {"huge", Png({Header(0x7fffffff, 0x7fffffff), End()}),
         "2147483647x2147483647 pixels, larger than 4096"},
        {"past 2^31", Png({Header(0x80000000, 1), End()}), "a width or height of 0 or past 2^31 - 1"},
        {"no pixels", Png({Header(0, 0), End()}), "a width or height of 0 or past 2^31 - 1"},
        {"bit depth 3", Png({Header(1, 1, 3, 0), End()}), "a bit depth, colour type or method"},
        {"colour type 5", Png({Header(1, 1, 8, 5), End()}), "a bit depth, colour type or method"},
        {"header checksum", Flipped(FourPixels, HeaderChecksum),
         "damaged (a chunk's checksum does not match"},
        {"image data checksum", Flipped(FourPixels, ImageDataChecksum), "damaged (a chunk's checksum"},
        {"end checksum", Flipped(FourPixels, FourPixels.size() - 1), "damaged (a chunk's checksum"},
        {"ancillary checksum", Png({Header(1, 1), badText, ImageData(Rows(1, 4)), End()}),
         "damaged (a chunk's"},
        {"last byte missing", Cut(FourPixels, FourPixels.size() - 1),
         "cut short (the file ends before its end chunk does)"},
        {"cut in its image data", Cut(FourPixels, 45), "cut short"},
        {"no end chunk", Cut(FourPixels, FourPixels.size() - EndChunkBytes), "cut short"},
        {"rows missing", Png({Header(2, 2), ImageData(Rows(1, 8)), End()}),
         "image data that ends before its last row"},
        {"no image data", Png({Header(1, 1), End()}), "a chunk out of place"},
        {"no zlib stream", Png({Header(1, 1), Chunk("IDAT", Bytes(20, 0xaa)), End()}), "damaged image data"},
        {"row filter 9", Png({Header(1, 1), ImageData(Rows(1, 4, 9)), End()}),
         "a row filter PNG does not define"},
        {"no palette", Png({Header(1, 1, 8, 3), ImageData(Rows(1, 1)), End()}),
         "a palette picture without its"},
        {"large text", Png({Header(1, 1), Chunk("zTXt", bigText), ImageData(Rows(1, 4)), End()}),
         "more ancillary data than a picture may carry (1 MiB a chunk, 4 MiB in all)"},
        {"empty file", {}, "not a PNG file"},
        {"text", Bytes{'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', '?'}, "not a PNG file"},
        {"JPEG", Bytes(jpeg.begin(), jpeg.end()), "not a PNG file"},
        {"signature alone, short", Cut(FourPixels, 7), "not a PNG file"},
    };
    // Each of the eight signature bytes counts.
    for (std::size_t at = 0; at < 8; ++at) {
        cases.push_back({"signature byte " + std::to_string(at), Flipped(FourPixels, at), "not a PNG file"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            static_cast<void>(Texture::Decode(c.file, "bad/" + c.name));
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "expected TextureError";
        } catch (const TextureError& error) {
            // The path in the message is built from the name given to Decode; no such file exists
            // on disk.
            EXPECT_THAT(error.what(), StartsWith("assets/bad/" + c.name + ".png: "));
            EXPECT_THAT(error.what(), HasSubstr(c.problem));
        }
    }
}

TEST_F(TextureTest, RefusesWhatIsNoPictureItCanHoldNamingTheFile) {
    root_.Write("ui/text.png", "not a picture");
    root_.Write("ui/wide.png", Png({Header(5000, 10), End()}));
    // Writing a file below it makes "ui/folder.png" a directory, so the path exists but is not a
    // file.
    root_.Write("ui/folder.png/inside.txt", "x");
    const ZeltoLib::Testing::TempDirectory elsewhere;
    elsewhere.Write("far.png", FourPixels);
    // The link's target is a good picture, so the refusal can only come from where it leads.
    // `elsewhere` has to live until the loads are done, or the link would dangle.
    std::filesystem::create_symlink(elsewhere.path() / "far.png", root_.path() / "ui/far.png");
    // A name that is refused outright is quoted as it was given, while a picture that is missing
    // or bad is reported by its path under "assets/".
    const struct {
        const char* name;
        std::string message;
    } cases[] = {
        {"ui/nowhere", "assets/ui/nowhere.png: no such image"},
        {"ui/folder", "assets/ui/folder.png: not a file"},
        {"ui/text", "assets/ui/text.png: not a PNG file"},
        {"ui/wide", "assets/ui/wide.png: 5000x10 pixels, larger than 4096 on a side"},
        {"../outside", "refused image name \"../outside\": \"..\" leaves the assets root"},
        {"/etc/passwd", "refused image name \"/etc/passwd\""},
        {"ui/far", "refused image name \"ui/far\": it resolves outside the assets root"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            static_cast<void>(Texture::Load(c.name));
            ADD_FAILURE() << "expected TextureError";
        } catch (const TextureError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

TEST_F(TextureTest, AFieldNamingATextureChecksItWhenTheFileIsRead) {
    root_.Write("ui/four.png", FourPixels);
    const JsonValue document =
        Json::Parse(R"({ "good": "ui/four", "none": null, "bad": "ui/gone" })", "assets/scenes/icons.json");
    const JsonNode root(document, "assets/scenes/icons.json");
    // The result is the name and not the picture; a null field is accepted and gives an empty
    // name.
    EXPECT_EQ(TextureName::ReadChecked(root["good"]), "ui/four");
    EXPECT_EQ(TextureName::ReadChecked(root["none"]), "");
    try {
        static_cast<void>(TextureName::ReadChecked(root["bad"]));
        FAIL() << "expected JsonError";
    } catch (const JsonError& error) {
        // The error is a JsonError, not a TextureError, and names three things: the document, the
        // field and the picture that is missing.
        EXPECT_THAT(error.what(), HasSubstr("assets/scenes/icons.json"));
        EXPECT_THAT(error.what(), HasSubstr("bad"));
        EXPECT_THAT(error.what(), HasSubstr("assets/ui/gone.png: no such image"));
    }
}

}  // namespace
}  // namespace Engine
