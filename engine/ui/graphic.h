// Something visible in a UI element's rectangle. An element's graphics are drawn in order, then its children.
#pragma once

#include "engine/core/color.h"
#include "engine/ui/ui_rect.h"

namespace vx {

struct DrawList;

/// What a graphic is drawn with.
struct Brush {
    DrawList& list;
    const Placement& placement;
    float opacity = 1;
    /// Towards 1 under the pointer, and below 0 while pressed.
    float highlight = 0;
    bool focused = false;
};

class Graphic : public Component {
public:
    Color color = kWhite;
    /// Whether it swallows presses.
    bool blocksPointer = false;

    // The size that it would like, in canvas units.
    virtual float naturalWidth() const = 0;
    virtual float naturalHeight(float width) const = 0;
    virtual void draw(const Brush& brush) const = 0;
};

}  // namespace vx
