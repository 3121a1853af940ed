// Something visible in a UI element's rectangle. An element's graphics are drawn in order, then its children.
#pragma once

#include "engine/ui/ui_rect.h"

namespace vx {

class DrawList;

/// What a graphic is drawn with. The list's state maps the element's own space, times `scale`, to the screen.
struct Brush {
    DrawList& list;
    /// The element's, in canvas units.
    Vec2 size;
    /// Pixels to a canvas unit.
    float scale = 1;
    /// Towards 1 under the pointer, and below 0 while pressed.
    float highlight = 0;
    bool focused = false;
};

class Graphic : public Component {
public:
    /// Whether it swallows presses.
    bool blocksPointer = false;

    /// Whether it reaches over the whole screen, whatever its element's size.
    virtual bool coversScreen() const { return false; }

    // The size that it would like, in canvas units.
    virtual float naturalWidth() const = 0;
    virtual float naturalHeight(float width) const = 0;
    virtual void draw(const Brush& brush) const = 0;
};

}  // namespace vx
