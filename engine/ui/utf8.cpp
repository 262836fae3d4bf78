/*
 * Decodes greedily from the left: the lead byte gives a length, and the continuation bytes add six
 * bits apiece. A failed sequence costs one byte, so decoding resumes at the byte after its lead.
 */
#include "engine/ui/utf8.h"

#include <cstddef>

namespace Engine {
namespace {

/// The length of the UTF-8 sequence that `lead` starts; 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80u) {
        return 1;
    }
    if ((lead & 0xE0u) == 0xC0u) {
        return 2;
    }
    if ((lead & 0xF0u) == 0xE0u) {
        return 3;
    }
    if ((lead & 0xF8u) == 0xF0u) {
        return 4;
    }
    return 0;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> points;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = SequenceLength(lead);
        bool valid = length != 0 && i + length <= text.size();
        // The shift leaves the lead's payload bits. For E2 82 AC the length is 3 and the mask
        // 0x0F, giving 0x2, then 0x82, then 0x20AC.
        char32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0u) == 0x80u;
            point = (point << 6) | (next & 0x3Fu);
        }
        points.push_back(valid ? point : ReplacementCharacter);
        i += valid ? length : 1;
    }
    return points;
}

}  // namespace Engine
