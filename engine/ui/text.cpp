/*
 * Measures and draws a text through a small store of laid-out blocks. Drawing first settles how
 * far the text must shrink, then lays it out in the room divided by that factor and scales the
 * resulting runs, so the layout itself is done at the full font size.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/ui/rich_text.h"

namespace vx {
namespace {

/// Keeps a line that was measured to fit from wrapping through rounding.
constexpr float kSlack = 0.5f;
constexpr float kShrinkStep = 0.9f;
constexpr float kSmallestShrink = 0.4f;
constexpr std::size_t kRememberedBlocks = 16;

}  // namespace

// The reference holds only until the next call, which may clear the store or move its blocks.
const TextBlock& Text::block(float maxWidth) const {
    const TextStyle style{.font = font,
                          .size = size,
                          .color = color,
                          .rich = rich,
                          .lineSpacing = lineSpacing,
                          .alignment = fractionOf(align),
                          .maxWidth = maxWidth,
                          .ellipsis = overflow == Overflow::Ellipsis};
    const std::string shown = capitals ? toCapitals(text) : text;
    if (shown != rememberedText_ || remembered_.size() >= kRememberedBlocks) remembered_.clear();
    rememberedText_ = shown;
    const auto found = std::ranges::find(remembered_, style, &Remembered::style);
    if (found != remembered_.end()) return found->block;
    return remembered_.emplace_back(Remembered{style, layOutText(shown, style)}).block;
}

const TextBlock& Text::blockWithin(float width) const {
    const bool limited = overflow == Overflow::Wrap || overflow == Overflow::Ellipsis;
    // The floor of 1 keeps the limit above 0, where it would mean no limit.
    return limited && naturalWidth() > width + kSlack ? block(std::max(width, 1.f) + kSlack) : block(0);
}

float Text::shrinkToFit(Vec2 room) const {
    if (overflow == Overflow::Shrink) {
        const Vec2 share = (room + kSlack) / glm::max(block(0).size, Vec2(1));
        return std::min({1.f, share.x, share.y});
    }
    float shrink = 1;
    // Each step widens the wrapping width as well. The last factor can fall just under the bound:
    // after eight steps it is 0.43, still above 0.4, so one more gives 0.39.
    while (overflow == Overflow::Wrap && shrink > kSmallestShrink &&
           blockWithin(room.x / shrink).size.y * shrink > room.y + kSlack) {
        shrink *= kShrinkStep;
    }
    return shrink;
}

float Text::naturalWidth() const { return block(0).size.x; }

float Text::naturalHeight(float width) const { return blockWithin(width).size.y; }

void Text::draw(const Brush& brush) const {
    if (text.empty() || brush.size.x <= 0) return;
    const float shrink = shrinkToFit(brush.size);
    const TextBlock& shown = blockWithin(brush.size.x / shrink);
    // With y up, text at the top has all its spare height below it, hence the 1 - fraction.
    const Vec2 corner = (brush.size - shown.size * shrink) * Vec2(fractionOf(align), 1 - fractionOf(verticalAlign));
    for (DrawText run : shown.runs) {
        run.origin = (corner + run.origin * shrink) * brush.scale;
        run.size *= shrink * brush.scale;
        // Goes in before the letters to lie beneath them, and while the run still has its text,
        // which is moved away below.
        if (shadow.a > 0) {
            const Vec2 drop = Vec2(1, -1) * std::max(1.f, run.size / 24);
            brush.list.add(DrawText{run.text, run.origin + drop, run.font, run.size, shadow});
        }
        brush.list.add(std::move(run));
    }
}

}  // namespace vx
