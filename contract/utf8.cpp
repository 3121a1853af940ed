/*
 * Decodes the text one sequence at a time and stops at the first bad one; an empty text is valid.
 */
#include "contract/utf8.h"

#include <array>
#include <bit>
#include <cstdint>

namespace vx::utf8 {

bool isValid(std::string_view text) {
    constexpr std::array<char32_t, 5> kSmallestOfLength{0, 0, 0x80, 0x800, 0x10000};
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[at++]);
        // Leading one bits: none for ASCII, one for a stray continuation byte, three for 0xE2,
        // which starts three bytes.
        const int length = std::countl_one(lead);
        if (length == 0) continue;
        if (length == 1 || length > 4) return false;
        char32_t code = lead & (0x7F >> length);
        for (int i = 1; i < length; ++i, ++at) {
            // The end is tested first, since a cut sequence leaves no byte to read.
            if (at == text.size() || (text[at] & 0xC0) != 0x80) return false;
            code = code << 6 | (text[at] & 0x3F);
        }
        // C0 80 decodes to 0, below the 0x80 that two bytes must reach.
        if (code < kSmallestOfLength[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    }
    return true;
}

}  // namespace vx::utf8
