/*
 * Turns an image's settings and the brush's state into at most one shape in the draw list. The
 * highlight first changes the fill, focus or highlight then blends in the border's active colour,
 * and lengths go from canvas units to pixels by the brush's scale.
 */
#include "engine/ui/image.h"

namespace vx {
namespace {

Color highlighted(Color color, float highlight) {
    if (highlight < 0) return color.mixed(kBlack.withAlpha(color.a), -0.25f * highlight);
    // Lays a pale veil over the colour, which shows on a clear image too.
    constexpr Color kVeil = Color::hex(0xB4D2FF);
    const float veil = 0.12f * highlight;
    // The alpha of a veil laid over the colour: at full highlight a clear colour gets 0.12, and an
    // opaque one stays opaque.
    const float alpha = veil + color.a * (1 - veil);
    return alpha > 0 ? color.mixed(kVeil, veil / alpha).withAlpha(alpha) : color;
}

}  // namespace

void Image::draw(const Brush& brush) const {
    const Color shown = highlighted(color * tint, brush.highlight);
    const float activity = brush.focused ? 1 : std::abs(brush.highlight);
    const Color border = borderColor.mixed(activeBorderColor.value_or(borderColor), activity);
    if (shown.a <= 0 && border.a <= 0 && shadowColor.a <= 0) return;
    // The radius is capped at half the shorter side before scaling, and a wanted border is at
    // least a pixel wide, so 1 at scale 0.4 does not round to nothing.
    brush.list.add(DrawShape{.rect = {{0, 0}, glm::round(brush.size * brush.scale)},
                             .outline = outline,
                             .radius = std::min({radius, brush.size.x / 2, brush.size.y / 2}) * brush.scale,
                             .slant = slant * brush.scale,
                             .color = shown,
                             .gradient = gradient,
                             .endColor = shown * fade,
                             .borderWidth = borderWidth > 0 ? std::max(1.f, std::round(borderWidth * brush.scale)) : 0,
                             .borderColor = border,
                             .shadowColor = shadowColor,
                             .shadowBlur = shadowBlur * brush.scale,
                             .shadowOffset = {0, -shadowBlur * brush.scale / 4},
                             .texture = texture,
                             .keepAspect = keepAspect,
                             .fill = fill});
}

}  // namespace vx
