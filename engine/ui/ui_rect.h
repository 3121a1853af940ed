// Where a UI element lies. Every object below a `Canvas` has a `UiRect`; lengths are canvas units and y is up.
// An element is placed by its parent's `Layout` if there is one, and else by its anchors. The object's local scale and
// roll then act about the pivot. Positions are worked out afresh whenever the UI is drawn or pointed at, so any field
// may simply be assigned, and frames in which nobody looks cost nothing.
#pragma once

#include <optional>

#include "engine/core/rect.h"
#include "engine/scene/object.h"

namespace vx {

/// A length that follows the content.
inline constexpr float kAuto = -1;

/// On the vertical axis, `Start` is the top.
enum class Align { Start, Center, End, Stretch };

/// How much of the spare room lies before what is aligned.
inline float fractionOf(Align align) { return align == Align::Start ? 0 : align == Align::End ? 1 : 0.5f; }

struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

/// The outcome of laying an element out. Its own space runs from (0, 0) at the bottom left to `size`.
struct Placement {
    Vec2 size{0};
    Vec2 origin{0};
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    /// The part of the screen to which its ancestors confine it.
    Rect clip;

    Vec2 toScreen(Vec2 local) const { return origin + xAxis * local.x + yAxis * local.y; }
    Vec2 toLocal(Vec2 pixel) const;
    Rect box() const;
    bool contains(Vec2 pixel) const;
};

class UiRect final : public Component {
public:
    /// Fractions of the parent. On an axis where the two differ, the element stretches between them.
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    /// From the anchor to the pivot. In a layout it shifts the element off its place.
    Vec2 position{0};
    Vec2 size{kAuto};
    Vec2 minSize{0};
    /// Kept clear inside the anchors, on an axis along which the element stretches.
    Insets margin;
    /// Width over height. Above 0, the element keeps that shape, as large as its place allows and at its middle.
    float aspect = 0;

    /// Its share of the length that is left over in a row or column.
    float flex = 0;
    /// Overrides the layout's `align`.
    std::optional<Align> alignSelf;
    /// Placed by its anchors even in a layout, and left out of the parent's measure.
    bool floating = false;

    /// Fades the element and all below it.
    float opacity = 1;
    bool clipsChildren = false;
    /// The pointer passes through the element and all below it.
    bool ignoresPointer = false;

    /// As of the last `Ui::layOut`.
    Placement placement;
};

/// A component that brings its element, and those below it, in line with some state just before they are laid out.
class Presenter : public Component {
public:
    virtual void prepareLayout() {}
};

/// Lines up the active children of its object.
class Layout final : public Component {
public:
    /// A stack lays its children on top of each other, and is as large as the largest.
    enum class Kind { Row, Column, Grid, Stack };

    explicit Layout(Kind kind = Kind::Column) : kind(kind) {}

    Kind kind;
    /// Of a grid. They are equally wide.
    int columns = 1;
    Insets padding;
    float gap = 0;
    /// Along the row or column. `Stretch` spreads the lines of a grid over its height.
    Align justify = Align::Start;
    /// Across it.
    Align align = Align::Stretch;
    /// Lines up the last child first.
    bool reversed = false;
};

/// The root of a tree of UI elements, covering the screen. It is 1920 x 1080 units at 16:9, and grows taller on a
/// narrower screen and wider on a wider one, so what fits at 16:9 fits everywhere.
class Canvas final : public Component {
public:
    static constexpr Vec2 kLeastSize{1920, 1080};

    explicit Canvas(int order = 0) : order(order) {}

    /// Pixels to a unit.
    static float scaleOn(Vec2 screen);

    /// A higher one lies on top; among equals, the later one.
    int order;

private:
    void onAttach() override;
};

}  // namespace vx
