/*
 * Lays out the shown elements under a canvas in two steps. Building the root Node builds the whole
 * tree, calling prepareLayout() on enabled presenters before their children are gathered.
 * placeChildren() then goes down the tree: children are measured, given a size and corner, and
 * place() writes the placement to the child's rect before descending into it. Children in a
 * layout's flow go through placeFlow(), the others are anchored or scrolled. Measured widths and
 * heights are kept in the nodes, so a tree serves one pass. The y axis points up, so lines are
 * placed from the top down.
 */
#include "engine/ui/layout_pass.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"

namespace vx {
namespace {

using Lengths = std::vector<float>;

float sum(const Lengths& lengths) { return std::accumulate(lengths.begin(), lengths.end(), 0.f); }

/// Takes `excess` from the longest of the lengths that may give way, so a paragraph wraps before a button is squeezed.
void shrinkLongest(std::vector<float*> lengths, float excess) {
    // With 100, 60 and 20 and an excess of 50, the longest alone would drop to 50, below the next,
    // so two share it: (160 - 50) / 2 = 55 gives 55, 55 and 20.
    std::ranges::sort(lengths, [](const float* a, const float* b) { return *a > *b; });
    float total = 0;
    for (std::size_t count = 1; count <= lengths.size(); ++count) {
        total += *lengths[count - 1];
        const float cap = std::max(0.f, (total - excess) / count);
        if (count < lengths.size() && cap < *lengths[count]) continue;
        for (float* length : lengths) *length = std::min(*length, cap);
        return;
    }
}

/// A shown element for the length of one pass. Widths are settled first, since heights depend on them.
class Node {
public:
    Node(Object& object, UiRect& rect, ScrollView* scroller) : object_(&object), rect_(&rect) {
        // The scroller handed down is the nearest view above. Only the element that is its content
        // remembers it.
        if (scroller && scroller->content == &rect) scroller_ = scroller;
        for (const auto& component : object.components()) {
            if (!component->enabled() || component.get() == &rect) continue;
            if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
                if (!graphic_) graphic_ = graphic;
            } else if (auto* layout = dynamic_cast<Layout*>(component.get())) {
                layout_ = layout;
            } else if (auto* presenter = dynamic_cast<Presenter*>(component.get())) {
                // Comes before gatherChildren(), since a presenter may switch children on or off
                // here, as an input field does with its placeholder.
                guarded("a layout", [&] { presenter->prepareLayout(); });
                if (auto* view = dynamic_cast<ScrollView*>(presenter)) scroller = view;
            }
        }
        gatherChildren(scroller);
    }

    void placeChildren() {
        if (layout_) placeFlow();
        for (Node& child : anchored_) {
            if (child.scroller_) {
                placeScrolled(child);
            } else {
                placeAnchored(child);
            }
        }
    }

private:
    void gatherChildren(ScrollView* scroller) {
        for (Object* child : object_->childList()) {
            UiRect* rect = child->activeSelf() ? child->find<UiRect>().get() : nullptr;
            // Without a layout every child is anchored; with one, only the floating children are.
            // An inactive child, or one without a UiRect, is left out with all below it.
            if (rect) (layout_ && !rect->floating ? flow_ : anchored_).emplace_back(*child, *rect, scroller);
        }
        if (layout_ && layout_->reversed) std::ranges::reverse(flow_);
    }

    bool is(Layout::Kind kind) const { return layout_->kind == kind; }
    Vec2 padding() const {
        return {layout_->padding.left + layout_->padding.right, layout_->padding.top + layout_->padding.bottom};
    }
    float gaps(std::size_t count) const { return count > 0 ? layout_->gap * (count - 1) : 0; }
    std::size_t gridColumns() const { return std::max(1, layout_->columns); }

    float totalFlex() const {
        float total = 0;
        for (const Node& child : flow_) total += child.rect_->flex;
        return total;
    }

    // Measuring

    float width() {
        // A fixed size wins over both the content and the minimum.
        if (rect_->size.x != kAuto) return rect_->size.x;
        if (!width_) width_ = layout_ ? flowWidth() + padding().x : graphic_ ? graphic_->naturalWidth() : 0;
        return std::max(*width_, rect_->minSize.x);
    }

    float height(float ownWidth) {
        if (rect_->size.y != kAuto) return rect_->size.y;
        // The height is kept for the last width asked for. An empty heightAt_ equals no width, so
        // the first call measures.
        if (std::exchange(heightAt_, ownWidth) != ownWidth) {
            height_ = graphic_ ? graphic_->naturalHeight(ownWidth) : 0;
            if (layout_) height_ = flowHeight(ownWidth - padding().x) + padding().y;
        }
        return std::max(height_, rect_->minSize.y);
    }

    float flowWidth() {
        float widest = 0, fixed = 0, perShare = 0;
        for (Node& child : flow_) {
            widest = std::max(widest, child.width());
            // In a row the neediest share sets them all: flex 1 with width 50 and flex 2 with
            // width 60 need 50 and 30 a share, so the row asks for 3 * 50 = 150.
            if (child.rect_->flex > 0) perShare = std::max(perShare, child.width() / child.rect_->flex);
            if (child.rect_->flex <= 0) fixed += child.width();
        }
        if (is(Layout::Kind::Row)) return fixed + perShare * totalFlex() + gaps(flow_.size());
        return is(Layout::Kind::Grid) ? widest * gridColumns() + gaps(gridColumns()) : widest;
    }

    float flowHeight(float room) {
        const Lengths heights = lineHeights(childWidths(room));
        return sum(heights) + gaps(heights.size());
    }

    Align alignOf(const Node& child) const { return child.rect_->alignSelf.value_or(layout_->align); }
    bool stretches(const Node& child, int axis) const {
        return alignOf(child) == Align::Stretch && child.rect_->size[axis] == kAuto;
    }

    Lengths childWidths(float room) {
        if (is(Layout::Kind::Row)) return rowWidths(room);
        if (is(Layout::Kind::Grid)) room = (room - gaps(gridColumns())) / gridColumns();
        Lengths widths;
        for (Node& child : flow_) widths.push_back(stretches(child, 0) ? room : std::min(child.width(), room));
        return widths;
    }

    Lengths rowWidths(float room) {
        Lengths widths(flow_.size());
        std::vector<float*> yielding;
        for (std::size_t i = 0; i < flow_.size(); ++i) {
            if (flow_[i].rect_->flex > 0) continue;
            widths[i] = flow_[i].width();
            // Only automatic widths give way; a fixed width keeps its size even if the row
            // overflows.
            if (flow_[i].rect_->size.x == kAuto) yielding.push_back(&widths[i]);
        }
        const float excess = sum(widths) + gaps(widths.size()) - room;
        if (excess > 0) shrinkLongest(yielding, excess);
        shareOut(widths, room, 0);
        return widths;
    }

    /// Gives the flexible children what the others leave of `room`.
    void shareOut(Lengths& lengths, float room, int axis) const {
        float left = room - gaps(lengths.size());
        for (std::size_t i = 0; i < flow_.size(); ++i) left -= flow_[i].rect_->flex > 0 ? 0 : lengths[i];
        for (std::size_t i = 0; i < flow_.size(); ++i) {
            const UiRect& rect = *flow_[i].rect_;
            // With 90 left, flex 1 and flex 2 get 30 and 60, unless a minimum is larger.
            if (rect.flex > 0) lengths[i] = std::max(rect.minSize[axis], left * rect.flex / totalFlex());
        }
    }

    /// A column has a line for each child, a row or stack one line in all.
    std::size_t childrenPerLine() const {
        // Zero for a row without children, but nothing divides by it then: the loop in
        // lineHeights() does not run, and placeFlow() has returned.
        return is(Layout::Kind::Column) ? 1 : is(Layout::Kind::Grid) ? gridColumns() : flow_.size();
    }

    Lengths lineHeights(const Lengths& widths) {
        Lengths heights;
        for (std::size_t i = 0; i < flow_.size(); ++i) {
            if (i % childrenPerLine() == 0) heights.push_back(0);
            heights.back() = std::max(heights.back(), flow_[i].height(widths[i]));
        }
        return heights;
    }

    // Placing

    void placeFlow() {
        if (flow_.empty()) return;
        const Vec2 room = rect_->placement.size - padding();
        const Lengths widths = childWidths(room.x);
        Lengths heights = lineHeights(widths);
        if (is(Layout::Kind::Column)) shareOut(heights, room.y, 1);
        // The single line takes the whole height, which leaves nothing to spare below.
        if (is(Layout::Kind::Row) || is(Layout::Kind::Stack)) heights = {room.y};
        const float spare = room.y - sum(heights) - gaps(heights.size());
        if (is(Layout::Kind::Grid) && layout_->justify == Align::Stretch && spare > 0) {
            for (float& height : heights) height += spare / heights.size();
        }
        float top = rect_->placement.size.y - layout_->padding.top;
        if (layout_->justify != Align::Stretch) top -= spare * fractionOf(layout_->justify);
        for (std::size_t line = 0; line < heights.size(); ++line) {
            placeLine(line * childrenPerLine(), widths, room.x, top - heights[line], heights[line]);
            top -= heights[line] + layout_->gap;
        }
    }

    void placeLine(std::size_t first, const Lengths& widths, float room, float bottom, float height) {
        float left = layout_->padding.left;
        // A row uses justify along the line, since its height has nothing to spare.
        if (is(Layout::Kind::Row)) left += (room - sum(widths) - gaps(widths.size())) * fractionOf(layout_->justify);
        if (is(Layout::Kind::Grid)) room = (room - gaps(gridColumns())) / gridColumns();
        for (std::size_t i = first; i < std::min(flow_.size(), first + childrenPerLine()); ++i) {
            Node& child = flow_[i];
            const Vec2 cell{is(Layout::Kind::Row) ? widths[i] : room, height};
            // A column's line may have grown by its flex, so the child takes all of it.
            const bool fillsCell = is(Layout::Kind::Column) || stretches(child, 1);
            const Vec2 size{widths[i], fillsCell ? height : std::min(height, child.height(widths[i]))};
            const float side = fractionOf(alignOf(child));
            // The vertical fraction is turned round because y points up: a fraction of 0 means
            // left across and top down.
            place(child, Vec2(left, bottom) + (cell - size) * Vec2(side, 1 - side), size);
            if (!is(Layout::Kind::Stack)) left += cell.x + layout_->gap;
        }
    }

    void placeAnchored(Node& child) {
        const UiRect& rect = *child.rect_;
        const Vec2 room = rect_->placement.size;
        // Separate anchors stretch the child: in a room of 200, anchors at 0 and 1 with margins of
        // 10 and 20 give a corner at 10 and a width of 200 - 20 - 10 = 170.
        const Vec2 low = rect.anchorMin * room + Vec2(rect.margin.left, rect.margin.bottom);
        Vec2 size = rect.anchorMax * room - Vec2(rect.margin.right, rect.margin.top) - low;
        // Where the anchors meet, the child has its own size and the margins are not used: in a
        // room of 200, anchor 0.5, pivot 0.5 and width 60 put its corner at 100 - 30 = 70.
        const glm::bvec2 pinned = glm::equal(rect.anchorMin, rect.anchorMax);
        if (pinned.x) size.x = rect.size.x == kAuto && room.x > 0 ? std::min(child.width(), room.x) : child.width();
        if (pinned.y) size.y = child.height(size.x);
        place(child, glm::mix(low, rect.anchorMin * room - rect.pivot * size, pinned), size);
    }

    void placeScrolled(Node& content) {
        const Vec2 view = rect_->placement.size;
        if (content.scroller_->horizontal) {
            const float length = std::max(view.x, content.width());
            place(content, {-content.scroller_->settle(length, view.x), 0}, {length, view.y});
        } else {
            const float length = std::max(view.y, content.height(view.x));
            // An offset of 0 shows the top: content of 300 in a view of 100 starts at 100 - 300 =
            // -200, and an offset of 200 brings its bottom to 0.
            place(content, {0, view.y - length + content.scroller_->settle(length, view.y)}, {view.x, length});
        }
    }

    /// `corner` is the child's bottom left in this element's space.
    void place(Node& child, Vec2 corner, Vec2 size) const {
        if (const float aspect = child.rect_->aspect; aspect > 0 && size.x > 0 && size.y > 0) {
            // Fits the aspect into the given size: 200 by 100 at aspect 1 becomes 100 by 100,
            // moved 50 to the right to stay centred.
            const Vec2 kept = size.x > size.y * aspect ? Vec2(size.y * aspect, size.y) : Vec2(size.x, size.x / aspect);
            corner += (size - kept) * 0.5f;
            size = kept;
        }
        const Placement& parent = rect_->placement;
        const Pose& pose = child.object_->localPose();
        const auto axis = [&](Vec3 direction) {
            // The pose turns and scales the parent's axes. Depth is dropped, so the element stays
            // flat on the canvas.
            const Vec3 turned = pose.rotation * (direction * pose.scale);
            return parent.xAxis * turned.x + parent.yAxis * turned.y;
        };
        Placement& placed = child.rect_->placement;
        placed = {.size = glm::max(size, Vec2(0)), .xAxis = axis(kRight), .yAxis = axis(kUp)};
        const Vec2 pivot = child.rect_->pivot * size;
        // Pins the pivot, so that rotation and scale happen about it. The axes must be set before,
        // as toScreen() needs them.
        placed.origin = parent.toScreen(corner + child.rect_->position + pivot) - placed.toScreen(pivot);
        // Clips add up on the way down: an element shows only where all the clipping elements
        // above it let it.
        placed.clip = rect_->clipsChildren ? parent.clip.intersected(parent.box()) : parent.clip;
        child.placeChildren();
    }

    Object* object_;
    UiRect* rect_;
    Layout* layout_ = nullptr;
    Graphic* graphic_ = nullptr;
    /// The view whose content this is.
    ScrollView* scroller_ = nullptr;
    std::vector<Node> flow_;
    std::vector<Node> anchored_;
    std::optional<float> width_;
    std::optional<float> heightAt_;
    float height_ = 0;
};

}  // namespace

void layOutCanvas(Object& canvas, Vec2 screen) {
    const float scale = Canvas::scaleOn(screen);
    // Without a scale to divide by, the old placements stay.
    if (scale <= 0) return;
    UiRect& rect = canvas.get<UiRect>();
    rect.placement = {.size = screen / scale, .xAxis = {scale, 0}, .yAxis = {0, scale}, .clip = {{0, 0}, screen}};
    Node(canvas, rect, nullptr).placeChildren();
}

}  // namespace vx
