// Rich text in the world. It lies in its object's xy plane and is read by a camera that looks along the object's +z.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/caption.h"
#include "engine/render/font.h"
#include "engine/render/layers.h"
#include "engine/scene/component.h"

namespace vx {

class Text3D final : public Component, public Caption {
public:
    Text3D() = default;
    explicit Text3D(std::string initialText, float fontSize = 1, Color textColor = kWhite, Font face = Font::Bold)
        : Caption{std::move(initialText), textColor}, size(fontSize), font(face) {}

    /// The font size in the object's own units. A size tag counts `kTagSize` as this size.
    float size = 1;
    Font font = Font::Bold;
    /// The point of the text block that lies on the object: (0, 0) is its bottom left, (1, 1) its top right. The lines
    /// are aligned to the same side.
    Vec2 anchor{0.5f, 0.5f};
    /// Above 0, longer lines wrap.
    float wrapWidth = 0;
    /// Above 0, a block that is wider or higher shrinks to fit.
    Vec2 fitInto{0, 0};
    /// Turns to every camera that draws it.
    bool facesCamera = false;
    Layers layers = kDefaultLayer;

    static constexpr float kTagSize = 48;
};

}  // namespace vx
