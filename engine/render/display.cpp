/*
 * Text widths are estimated letter by letter when no window is installed, so layout works without
 * font files. The null display is installed on first request, and later requests find that same
 * one.
 */
#include "engine/render/display.h"

#include <algorithm>

#include "engine/scene/runtime.h"

namespace vx {
namespace {

/// In ems, for the body face.
float estimatedAdvance(char letter) {
    const auto isOneOf = [letter](std::string_view letters) { return letters.find(letter) != letters.npos; };
    // Tested first, so a multi-byte character counts once, through its lead byte.
    if ((letter & 0xC0) == 0x80) return 0;  // Continues a UTF-8 sequence.
    if (isOneOf(" iIjl.,:;'!|")) return 0.27f;
    if (isOneOf("frt1()[]/-")) return 0.39f;
    if (isOneOf("mwMW@%")) return 0.9f;
    if (letter >= 'A' && letter <= 'Z') return 0.68f;
    return letter >= '0' && letter <= '9' ? 0.63f : 0.58f;
}

}  // namespace

void Display::setQuality(int level) { quality_ = std::clamp(level, 0, static_cast<int>(kQualityNames.size()) - 1); }

float NullDisplay::textWidth(std::string_view text, Font font, float fontSize) {
    // The text is an icon's name, so its length does not matter.
    if (font == Font::Icons) return text.empty() ? 0 : fontSize;
    float ems = 0;
    for (char letter : text) ems += estimatedAdvance(letter);
    const bool heavy = font == Font::Bold || font == Font::BoldItalic;
    // "Mi" at size 20 measures (0.9 + 0.27) * 20 = 23.4.
    return ems * fontSize * (heavy ? 1.03f : 1);
}

Display& display() {
    if (Display* installed = runtime().find<Display>()) return *installed;
    return runtime().install<Display>(std::make_shared<NullDisplay>());
}

}  // namespace vx
