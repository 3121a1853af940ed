// Steps through UTF-8 text by whole characters. Indices are bytes.
#pragma once

#include <algorithm>
#include <string_view>

namespace vx::utf8 {

// A byte of the form 10xxxxxx lies inside a multi-byte character, so `next` and `previous` step
// over it.
inline bool continues(char byte) { return (byte & 0xC0) == 0x80; }

inline std::size_t next(std::string_view text, std::size_t at) {
    if (at < text.size()) ++at;
    while (at < text.size() && continues(text[at])) ++at;
    return at;
}

inline std::size_t previous(std::string_view text, std::size_t at) {
    if (at > 0) --at;
    while (at > 0 && continues(text[at])) --at;
    return at;
}

// Bytes less continuation bytes: "é" is C3 A9, so 2 - 1 = 1.
inline std::size_t length(std::string_view text) { return text.size() - std::ranges::count_if(text, continues); }

}  // namespace vx::utf8
