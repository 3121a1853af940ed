// Text in a UI element. Assign `text` and `color` at will.
#pragma once

#include "engine/render/caption.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace vx {

class Text final : public Graphic, public Caption {
public:
    /// What happens to a line that is wider than the element.
    enum class Overflow {
        /// And where the element is too low for all the lines, the text shrinks.
        Wrap,
        Shrink,
        Ellipsis,
        Visible,
    };

    Font font = Font::Body;
    float size = 28;
    float lineSpacing = 1;
    Align align = Align::Start;
    Align verticalAlign = Align::Center;
    Overflow overflow = Overflow::Wrap;
    /// Drawn in capitals; `text` stays as it is.
    bool capitals = false;
    /// Behind the letters, for text over the world.
    Color shadow = kClear;

    float naturalWidth() const override;
    float naturalHeight(float width) const override;
    void draw(const Brush& brush) const override;

private:
    struct Remembered {
        TextStyle style;
        TextBlock block;
    };

    const TextBlock& block(float maxWidth) const;
    const TextBlock& blockWithin(float width) const;
    float shrinkToFit(Vec2 room) const;

    mutable std::string rememberedText_;
    mutable std::vector<Remembered> remembered_;
};

}  // namespace vx
