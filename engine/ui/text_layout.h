// Breaks rich text into lines and runs of one face. Lengths are in the unit of the style's size.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"

namespace vx {

struct TextStyle {
    Font font = Font::Body;
    float size = 28;
    Color color;
    bool rich = true;
    /// Multiplies the number of a size tag.
    float tagScale = 1;
    float lineSpacing = 1;
    /// 0 sets the lines flush left, 0.5 centred and 1 flush right.
    float alignment = 0;
    /// Above 0, longer lines wrap, or with `ellipsis` are cut short.
    float maxWidth = 0;
    bool ellipsis = false;

    bool operator==(const TextStyle&) const = default;
};

/// The block runs from (0, 0) at its bottom left to `size`.
struct TextBlock {
    Vec2 size{0};
    std::vector<DrawText> runs;
};

TextBlock layOutText(std::string_view text, const TextStyle& style);

}  // namespace vx
