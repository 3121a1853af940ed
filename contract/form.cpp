/*
 * Turns name and value pairs into URL-encoded form text and back, and looks up headers held in the
 * same Fields type. encodeForm escapes both sides of each pair through percentEncode; decodeForm
 * cuts the body at "&" and "=" first and only then decodes, so escaped separators stay part of
 * their name or value. Order and repeated names survive both ways.
 */
#include "contract/form.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vx {
namespace {

bool isUnreserved(unsigned char c) {
    return (c < 0x80 && std::isalnum(c)) || c == '-' || c == '.' || c == '_' || c == '~';
}

std::string decodeFormPart(std::string_view part) {
    std::string text(part);
    // Pluses become spaces before the escapes are read, so a "%2B" still ends up as a real plus.
    std::ranges::replace(text, '+', ' ');
    return percentDecode(text);
}

}  // namespace

std::string percentEncode(std::string_view text) {
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : text) {
        if (isUnreserved(c)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += {'%', kHexDigits[c >> 4], kHexDigits[c & 15]};
        }
    }
    return encoded;
}

std::string percentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = text[i];
        if (byte == '%' && i + 2 < text.size()) {
            const char* digits = text.data() + i + 1;
            unsigned char escaped = 0;
            // Both digits must be read: "%4G" stops after one, so its "%" is kept and i does not
            // skip ahead.
            if (std::from_chars(digits, digits + 2, escaped, 16).ptr == digits + 2) {
                byte = escaped;
                i += 2;
            }
        }
        decoded += static_cast<char>(byte);
    }
    return decoded;
}

std::string encodeForm(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += percentEncode(name) + '=' + percentEncode(value);
    }
    return body;
}

Fields decodeForm(std::string_view body) {
    Fields fields;
    while (!body.empty()) {
        const std::string_view pair = body.substr(0, body.find('&'));
        // The last pair has no "&" after it, so the cut is capped at what is left.
        body.remove_prefix(std::min(pair.size() + 1, body.size()));
        if (pair.empty()) continue;
        const size_t equals = std::min(pair.find('='), pair.size());
        fields.emplace_back(decodeFormPart(pair.substr(0, equals)),
                            decodeFormPart(pair.substr(std::min(equals + 1, pair.size()))));
    }
    return fields;
}

// The result points into `headers`, so it must not outlive them.
std::optional<std::string_view> findHeader(const Fields& headers, std::string_view name) {
    const auto sameLetter = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
    for (const auto& [key, value] : headers) {
        if (std::ranges::equal(key, name, sameLetter)) return value;
    }
    return std::nullopt;
}

}  // namespace vx
