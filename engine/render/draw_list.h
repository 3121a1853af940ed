// The flat drawing of one frame, back to front. The UI fills a list and the platform draws it over the cameras.
// All lengths are screen pixels, from the bottom left with y up.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"

namespace vx {

enum class Outline {
    /// With rounded corners, and leaning by `slant`. A radius of half the height makes a pill or a disc.
    Box,
    /// Points left and right.
    Hexagon,
};

enum class Gradient { None, TopToBottom, LeftToRight };

/// Which part of a shape or picture shows: that up to `amount`, from 0 to 1.
struct Fill {
    enum class Kind { FromLeft, FromRight, FromBottom, FromTop, Clockwise };

    Kind kind = Kind::FromLeft;
    float amount = 1;

    bool operator==(const Fill&) const = default;
};

/// An anti-aliased shape, plain or showing a picture.
struct DrawShape {
    Rect rect;
    Outline outline = Outline::Box;
    float radius = 0;
    /// How far a box's top edge lies to the right of its bottom edge. The shape stays inside `rect`.
    float slant = 0;
    /// Tints the texture. A gradient runs from here to `endColor`.
    Color color;
    Gradient gradient = Gradient::None;
    Color endColor;
    /// Inside the outline.
    float borderWidth = 0;
    Color borderColor = kClear;
    /// A soft shadow or glow beneath.
    Color shadowColor = kClear;
    float shadowBlur = 0;
    Vec2 shadowOffset{0, 0};
    /// Stretched over `rect`. An SVG picture is drawn afresh when it is shown larger, so it stays sharp.
    TextureRef texture;
    /// Shrinks `rect` about its centre to the picture's proportions.
    bool keepAspect = false;
    Fill fill;

    /// The same texture is the same picture only while its revision stays.
    bool operator==(const DrawShape&) const = default;
};

/// Plain text on one line, in one face and colour.
struct DrawText {
    std::string text;
    /// The left end of the baseline. An icon stands on it and fills a square of `size`.
    Vec2 origin{0, 0};
    Font font = Font::Body;
    float size = 16;
    Color color;

    bool operator==(const DrawText&) const = default;
};

/// Moves point p to `x * p.x + y * p.y + offset`.
struct Transform2D {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 offset{0, 0};

    /// Scales, then turns anticlockwise, about a pivot.
    static Transform2D about(Vec2 pivot, float degrees, Vec2 scale = {1, 1});

    Vec2 operator()(Vec2 point) const { return x * point.x + y * point.y + offset; }
    /// First `inner`, then this.
    Transform2D operator*(const Transform2D& inner) const;
    bool operator==(const Transform2D&) const = default;
};

/// What applies to a command besides its own fields.
struct DrawState {
    Transform2D transform;
    /// In screen pixels; the transform does not move it.
    std::optional<Rect> clip;
    /// Multiplies every alpha.
    float opacity = 1;

    bool operator==(const DrawState&) const = default;
};

struct DrawCommand {
    std::variant<DrawShape, DrawText> what;
    DrawState state;

    bool operator==(const DrawCommand&) const = default;
};

class DrawList {
public:
    /// Applies to the commands added from now on. Save a copy, change it, and put the copy back.
    DrawState state;

    void add(DrawShape shape) { commands_.push_back({std::move(shape), state}); }
    void add(DrawText text) { commands_.push_back({std::move(text), state}); }
    /// Narrows the clip rectangle.
    void clipTo(const Rect& rect) { state.clip = state.clip ? state.clip->intersected(rect) : rect; }

    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace vx
