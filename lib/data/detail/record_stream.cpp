/*
 * Writes and reads the fixed frame around the save text. EncodeRecordStream appends the fields in
 * order, and DecodeRecordStream walks the same order with a Reader, whose position moves forward
 * only after a check of the bytes that remain. Since the frame allows a single layout, each field
 * apart from the text and its length is compared with a constant, and the first difference throws
 * with its byte offset. A change to the order or the constants must be made on both sides.
 */
#include "lib/data/detail/record_stream.h"

#include "lib/errors.h"

#include <cstddef>
#include <cstdio>
#include <limits>

namespace ZeltoLib::DataManagement::detail {
namespace {

constexpr std::uint8_t StreamHeaderRecord = 0x00;
constexpr std::uint8_t TextObjectRecord = 0x06;
constexpr std::uint8_t EndRecord = 0x0B;
constexpr std::int32_t RootId = 1;
constexpr std::int32_t NoHeaderId = -1;
constexpr std::int32_t MajorVersion = 1;
constexpr std::int32_t MinorVersion = 0;
// Five groups of 7 bits carry 35 bits, enough for the largest allowed length, which needs 31.
constexpr int MaxLengthBytes = 5;

void PutInt32(std::vector<std::uint8_t>& bytes, std::int32_t value) {
    // Shifting the unsigned form gives the same bytes for negative values on every platform: -1
    // becomes FF FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

std::string Hex(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof(text), "0x%02X", byte);
    return text;
}

/// Reads the stream front to back; every read checks what remains first.
class Reader {
  public:
    // Keeps views only, so the bytes and the source name must outlive the reader.
    Reader(std::span<const std::uint8_t> bytes, std::string_view source) : bytes_(bytes), source_(source) {}

    [[noreturn]] void Fail(std::size_t offset, const std::string& reason) const {
        throw SaveDataError(std::string(source_) + ": byte " + std::to_string(offset) + ": " + reason);
    }

    void Need(std::size_t count, const char* what) const {
        if (remaining() < count) {
            Fail(position_, std::string("the file ends inside the ") + what);
        }
    }

    std::uint8_t Byte(const char* what) {
        Need(1, what);
        return bytes_[position_++];
    }

    void ExpectByte(std::uint8_t expected, const char* what) {
        // Taken before the read, so that the error names the offset where the field starts and not
        // the one after it.
        const std::size_t at = position_;
        const std::uint8_t got = Byte(what);
        if (got != expected) {
            Fail(at, std::string("expected the ") + what + " " + Hex(expected) + ", found " + Hex(got));
        }
    }

    void ExpectInt32(std::int32_t expected, const char* what) {
        const std::size_t at = position_;
        Need(4, what);
        std::uint32_t bits = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            bits |= static_cast<std::uint32_t>(bytes_[position_++]) << shift;
        }
        const auto got = static_cast<std::int32_t>(bits);
        if (got != expected) {
            Fail(at, std::string("expected the ") + what + " " + std::to_string(expected) + ", found " +
                         std::to_string(got));
        }
    }

    /// 7 bits a byte, lowest group first; at most five bytes and at most 2^31 - 1.
    std::size_t Length() {
        const std::size_t at = position_;
        std::uint64_t value = 0;
        // Bytes AC 02 give 0x2C = 44 from the first, then 2 << 7 = 256 from the second: 300. The
        // 64-bit value has room for all 35 bits.
        for (int i = 0; i < MaxLengthBytes; ++i) {
            const std::uint8_t byte = Byte("length of the text");
            value |= static_cast<std::uint64_t>(byte & 0x7Fu) << (7 * i);
            if ((byte & 0x80u) == 0) {
                // Five bytes can express up to 2^35 - 1, so the range needs a check of its own
                // besides the byte count.
                if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                    Fail(at, "the length of the text is above 2^31 - 1");
                }
                return static_cast<std::size_t>(value);
            }
        }
        Fail(at, "the length of the text takes more than five bytes");
    }

    std::string Text(std::size_t length) {
        // Compares the length with what remains instead of adding it to the position, so a huge
        // length cannot overflow the sum, and no string is allocated for it.
        if (length > remaining()) {
            Fail(position_, "the text is " + std::to_string(length) + " bytes long, but only " +
                                std::to_string(remaining()) + " bytes remain");
        }
        std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), length);
        position_ += length;
        return text;
    }

    void ExpectEnd() const {
        if (remaining() != 0) {
            Fail(position_, std::to_string(remaining()) + " bytes follow the end of the stream");
        }
    }

  private:
    // The position never passes the size, because each advance follows a check; otherwise this
    // unsigned subtraction would wrap to a huge count.
    [[nodiscard]] std::size_t remaining() const noexcept { return bytes_.size() - position_; }

    std::span<const std::uint8_t> bytes_;
    std::string_view source_;
    std::size_t position_ = 0;
};

}  // namespace

std::vector<std::uint8_t> EncodeRecordStream(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw SaveDataError("the save text is too long for the save file: " + std::to_string(text.size()) +
                            " bytes");
    }
    std::vector<std::uint8_t> bytes;
    // 22 bytes precede the length, which takes at most 5, and the end record adds 1: 28 in all, so
    // the vector need not grow.
    bytes.reserve(text.size() + 28);
    bytes.push_back(StreamHeaderRecord);
    PutInt32(bytes, RootId);
    PutInt32(bytes, NoHeaderId);
    PutInt32(bytes, MajorVersion);
    PutInt32(bytes, MinorVersion);
    bytes.push_back(TextObjectRecord);
    PutInt32(bytes, RootId);
    std::size_t length = text.size();
    // For 300 the loop writes AC and leaves 2, written below as the last byte with its top bit
    // clear. Length 0 skips the loop and still writes one zero byte.
    while (length >= 0x80) {
        bytes.push_back(static_cast<std::uint8_t>(length | 0x80u));
        length >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(length));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(EndRecord);
    return bytes;
}

std::string DecodeRecordStream(std::span<const std::uint8_t> bytes, std::string_view source) {
    Reader reader(bytes, source);
    reader.ExpectByte(StreamHeaderRecord, "stream header record");
    reader.ExpectInt32(RootId, "root object id");
    reader.ExpectInt32(NoHeaderId, "header object id");
    reader.ExpectInt32(MajorVersion, "major version");
    reader.ExpectInt32(MinorVersion, "minor version");
    reader.ExpectByte(TextObjectRecord, "text object record");
    reader.ExpectInt32(RootId, "text object id");
    const std::size_t length = reader.Length();
    std::string text = reader.Text(length);
    reader.ExpectByte(EndRecord, "end of stream record");
    // Extra bytes after the end record make the whole stream invalid, even when the text itself
    // was read in full.
    reader.ExpectEnd();
    return text;
}

}  // namespace ZeltoLib::DataManagement::detail
