#pragma once

#include <string_view>
#include <vector>

namespace Engine {

/// The code point a byte stands for when it starts no valid UTF-8 sequence.
inline constexpr char32_t ReplacementCharacter = 0xFFFD;

/// The code points of UTF-8 text, as text is measured and drawn: each byte that starts no valid
/// sequence (a stray continuation byte, a sequence cut short) counts as one ReplacementCharacter.
[[nodiscard]] std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace Engine
