#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The record stream of the save file: a stream header record, one text object record holding the
/// save text, and an end record. Integers are little-endian.
///
///   offset  size     value
///   0       1        0x00         record type: stream header
///   1       4        1            object id of the root
///   5       4        -1           object id of the header list: none
///   9       4        1            major version
///   13      4        0            minor version
///   17      1        0x06         record type: text object
///   18      4        1            object id of the text
///   22      n (1-5)  L            byte length of the text, 7 bits a byte, lowest group first, the top
///                                 bit set on every byte but the last
///   22+n    L        the text, UTF-8, no byte-order mark, no terminator
///   22+n+L  1        0x0B         record type: end of stream
namespace ZeltoLib::DataManagement::detail {

/// The stream holding `text`; SaveDataError for a text of 2^31 bytes or more.
[[nodiscard]] std::vector<std::uint8_t> EncodeRecordStream(std::string_view text);

/// The text of a stream laid out exactly as above, nothing before or after it. Every length is
/// checked against the bytes that remain before anything is taken; SaveDataError, naming `source` and
/// the byte offset, for anything else.
[[nodiscard]] std::string DecodeRecordStream(std::span<const std::uint8_t> bytes, std::string_view source);

}  // namespace ZeltoLib::DataManagement::detail
