/*
 * Splits tagged text into spans, each with one font, size and colour, and holds small helpers for
 * case, escaping and one-line labels. splitIntoSpans() walks through the text and hands what
 * stands between brackets, in capitals, to OpenTags, which either changes its state or refuses. An
 * accepted tag starts a new span from that state, while a refused one stays in the text as
 * written. escapeTags() is the counterpart, since the split turns the mark it writes back into
 * "<".
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/render/caption.h"

namespace vx {
namespace {

/// Stands for a "<" that opens no tag.
constexpr std::string_view kEscapedBracket = "<lt>";

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// The pure blues, green and red cannot be read on a dark panel, so the names stand for lighter shades.
constexpr NamedColor kNamedColors[] = {
    {"AQUA", 0x27D3FF},      {"BLACK", 0x000000},   {"BLUE", 0x5B9DFF},    {"BROWN", 0xC07A45},  {"CYAN", 0x27D3FF},
    {"DARKBLUE", 0x4A6CF0},  {"FUCHSIA", 0xFF5CE1}, {"GREEN", 0x35D07F},   {"GREY", 0x9AA9C0},   {"GRAY", 0x9AA9C0},
    {"LIGHTBLUE", 0xADD8E6}, {"LIME", 0x5CF08A},    {"MAGENTA", 0xFF5CE1}, {"MAROON", 0xC04848}, {"NAVY", 0x4A6CF0},
    {"OLIVE", 0xB0B040},     {"ORANGE", 0xFFA033},  {"PURPLE", 0xB070FF},  {"RED", 0xFF5247},    {"SILVER", 0xC0C0C0},
    {"TEAL", 0x2CC0B8},      {"WHITE", 0xFFFFFF},   {"YELLOW", 0xFFD633}};

// The whole text must be digits: "12px", an empty text and a number beyond 32 bits all give
// nothing.
std::optional<std::uint32_t> wholeNumber(std::string_view digits, int base) {
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), number, base);
    if (error != std::errc() || end != digits.end()) return {};
    return number;
}

std::optional<Color> parseColor(std::string_view value) {
    for (const NamedColor& named : kNamedColors) {
        // Names match only in capitals, as splitIntoSpans() passes them.
        if (named.name == value) return Color::hex(named.rgb);
    }
    if (!value.starts_with('#')) return {};
    std::string digits;
    // Up to four digits after the "#" are doubled, so "#F80" becomes "FF8800", and an opaque "FF"
    // is added below.
    for (const char digit : value.substr(1)) digits.append(value.size() <= 5 ? 2 : 1, digit);
    if (digits.size() == 6) digits += "FF";
    const auto rgba = wholeNumber(digits, 16);
    if (!rgba || digits.size() != 8) return {};
    return Color::hex(*rgba >> 8, (*rgba & 255) / 255.f);
}

/// The tags that are open at a point of the text.
class OpenTags {
public:
    // The style's own size and colour lie at the bottom and close() never takes them, so back() is
    // valid. The style is held by reference and must outlive this object.
    explicit OpenTags(const TextStyle& style) : style_(style), sizes_{style.size}, colors_{style.color} {}

    /// False for what is no tag.
    bool apply(std::string tag) {
        std::erase_if(tag, [](char c) { return c == '"' || c == '\''; });
        if (tag == "B" || tag == "/B") return count(bold_, tag);
        if (tag == "I" || tag == "/I") return count(italic_, tag);
        if (tag == "/SIZE") return close(sizes_);
        if (tag == "/COLOR") return close(colors_);
        // Spaces go only after the tests for bold and italic, so "a < b > c" stays text while
        // "<color = red>" is a tag.
        std::erase(tag, ' ');
        if (tag.starts_with("SIZE=")) {
            const auto size = wholeNumber(std::string_view(tag).substr(5), 10);
            if (size) sizes_.push_back(std::clamp(*size, 1u, 500u) * style_.tagScale);
            return size.has_value();
        }
        const auto color = tag.starts_with("COLOR=") ? parseColor(std::string_view(tag).substr(6)) : std::nullopt;
        // Coloured words fade along with the rest of the text.
        if (color) colors_.push_back(color->withAlpha(color->a * style_.color.a));
        return color.has_value();
    }

    DrawText span() const { return {.font = font(), .size = sizes_.back(), .color = colors_.back()}; }

private:
    static bool count(int& depth, const std::string& tag) {
        // A closing tag too many stops at 0, so it does not cancel a later opening one.
        depth = std::max(0, depth + (tag.starts_with('/') ? -1 : 1));
        return true;
    }

    template <class T>
    static bool close(std::vector<T>& stack) {
        if (stack.size() > 1) stack.pop_back();
        return true;
    }

    Font font() const {
        const Font base = style_.font;
        if (base == Font::Title || base == Font::Digits || base == Font::Icons) return base;
        const bool bold = bold_ > 0 || base == Font::Bold || base == Font::BoldItalic;
        const bool italic = italic_ > 0 || base == Font::Italic || base == Font::BoldItalic;
        if (bold) return italic ? Font::BoldItalic : Font::Bold;
        return italic ? Font::Italic : Font::Body;
    }

    const TextStyle& style_;
    std::vector<float> sizes_;
    std::vector<Color> colors_;
    int bold_ = 0;
    int italic_ = 0;
};

}  // namespace

std::vector<DrawText> splitIntoSpans(std::string_view text, const TextStyle& style) {
    OpenTags tags(style);
    // There is one span from the start, so back() is valid and empty text gives one empty span.
    std::vector<DrawText> spans{tags.span()};
    while (!text.empty()) {
        const std::size_t end = style.rich && text.front() == '<' ? text.find('>') : text.npos;
        const std::string tag = end == text.npos ? "" : toCapitals(std::string(text.substr(1, end - 1)));
        if (tag == "LT") {
            spans.back().text += '<';
            text.remove_prefix(kEscapedBracket.size());
        } else if (!tag.empty() && tags.apply(tag)) {
            spans.push_back(tags.span());
            text.remove_prefix(end + 1);
        } else {
            spans.back().text += text.front();
            text.remove_prefix(1);
        }
    }
    return spans;
}

std::string toCapitals(std::string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // In UTF-8 these small letters follow C3 and lie 0x20 above their capitals, as "æ" with A6
        // and "Æ" with 86. B7 is the division sign, which has no capital.
        const bool accented = i > 0 && text[i - 1] == '\xC3' && byte >= 0xA0 && byte <= 0xBE && byte != 0xB7;
        if (accented || (byte >= 'a' && byte <= 'z')) text[i] = static_cast<char>(byte - 0x20);
    }
    return text;
}

bool startsWithInAnyCase(std::string_view text, std::string_view start) {
    // Capitals take as many bytes as small letters here, so cutting by bytes is enough. An empty
    // start matches any text.
    return toCapitals(std::string(text.substr(0, start.size()))) == toCapitals(std::string(start));
}

std::string escapeTags(std::string_view plain) {
    std::string escaped;
    for (const char c : plain) escaped += c == '<' ? kEscapedBracket : std::string_view(&c, 1);
    return escaped;
}

std::string shownLine(std::string_view text, int maxCharacters) {
    constexpr std::string_view kCut = "…";
    const auto isContinuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    std::string line;
    int characters = 0;
    std::size_t lastFit = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool isControl = static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        const char shown = isControl ? ' ' : c;
        // Control characters count as spaces by now, and a run of spaces shrinks to one, so two
        // line breaks between words leave a single space.
        if (shown == ' ' && (line.empty() || line.back() == ' ')) continue;
        if (!isContinuation(shown)) {
            // Marks where a cut would go, leaving room for the ellipsis: with a maximum of 5,
            // "abcdefg" is cut after "abcd" and ends as "abcd…".
            if (characters == maxCharacters - 1) lastFit = line.size();
            if (++characters > maxCharacters) {
                line.resize(lastFit);
                while (!line.empty() && line.back() == ' ') line.pop_back();
                return line + std::string(kCut);
            }
        }
        line += shown;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string withoutTags(std::string_view rich) {
    std::string plain;
    for (const DrawText& span : splitIntoSpans(rich, {})) plain += span.text;
    return plain;
}

}  // namespace vx
