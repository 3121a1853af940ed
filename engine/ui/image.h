// A shape that fills its UI element, plain or showing a picture. Lengths are canvas units.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/ui/graphic.h"

namespace vx {

class Image final : public Graphic {
public:
    Image() { blocksPointer = true; }

    /// Tints the texture.
    Color color;
    /// Multiplies `color`, so that a screen can shade the colours that game code sets.
    Color tint;
    TextureRef texture;
    bool keepAspect = false;
    /// `fill.amount` makes it a progress bar.
    Fill fill;

    Outline outline = Outline::Box;
    float radius = 0;
    float slant = 0;
    /// From `color` to `color` times `fade`, so that a new colour keeps the shading.
    Gradient gradient = Gradient::None;
    Color fade;
    float borderWidth = 0;
    Color borderColor = kClear;
    /// Replaces the border's colour while its control is under the pointer or has the focus.
    std::optional<Color> activeBorderColor;
    Color shadowColor = kClear;
    float shadowBlur = 0;

    float naturalWidth() const override { return 0; }
    float naturalHeight(float) const override { return 0; }
    void draw(const Brush& brush) const override;
};

}  // namespace vx
