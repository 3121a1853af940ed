/*
 * Keeps the scroll offset of a content element, which grows from the start of the content towards
 * its end. The layout pass calls settle() with the measured lengths, which sets the range, limits
 * the offset and places the thumb. setPosition() pins a fraction that holds while the content's
 * length changes, until scrollBy(), which dragging and reveal() also use, lets go of it.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

namespace vx {
namespace {

constexpr float kShortestThumb = 0.08f;
/// Pixels beside the scroll bar that still take hold of it.
constexpr float kBarReach = 8;

UiRect& parentRect(const UiRect& rect) { return rect.object().parent()->get<UiRect>(); }

}  // namespace

float ScrollView::position() const { return pinned_.value_or(range_ > 0 ? offset_ / range_ : 0); }

void ScrollView::setPosition(float position) { pinned_ = std::clamp(position, 0.f, 1.f); }

void ScrollView::scrollBy(float distance) {
    // Starts from position(), since offset_ may lag behind a pin until the next settle().
    offset_ = std::clamp(position() * range_ + distance, 0.f, range_);
    pinned_.reset();
}

void ScrollView::reveal(const Object& element) {
    const Placement& view = parentRect(*content).placement;
    const Rect box = element.get<UiRect>().placement.box();
    const int axis = horizontal ? 0 : 1;
    const float beyond = std::max(0.f, view.toLocal(box.max)[axis] - view.size[axis]);
    const float before = std::min(0.f, view.toLocal(box.min)[axis]);
    // The offset grows downwards while y grows upwards, so the sign turns for a vertical view.
    if (beyond + before != 0) scrollBy(horizontal ? beyond + before : -beyond - before);
}

float ScrollView::settle(float contentLength, float viewLength) {
    range_ = contentLength - viewLength > 1 ? contentLength - viewLength : 0;
    offset_ = pinned_ ? *pinned_ * range_ : std::min(offset_, range_);
    if (thumb) {
        const float length = range_ > 0 ? std::max(kShortestThumb, viewLength / contentLength) : 1;
        const int axis = horizontal ? 0 : 1;
        // A vertical thumb is anchored from below: length 0.25 at position 0 spans 0.75 to 1.
        thumb->anchorMin[axis] = (1 - length) * (horizontal ? position() : 1 - position());
        thumb->anchorMax[axis] = thumb->anchorMin[axis] + length;
        parentRect(*thumb).opacity = range_ > 0 ? 1 : 0;
    }
    return offset_;
}

void ScrollView::pressed(Vec2 pixel) {
    lastPixel_ = pixel;
    holdsBar_ = thumb && range_ > 0 && parentRect(*thumb).placement.box().grown(kBarReach).contains(pixel);
}

void ScrollView::dragged(Vec2 pixel) {
    if (pixel == lastPixel_) return;
    if (!std::exchange(dragging_, true)) onDragBegin.fire();
    const Placement& view = parentRect(*content).placement;
    const Vec2 moved = view.toLocal(pixel) - view.toLocal(std::exchange(lastPixel_, pixel));
    const int axis = horizontal ? 0 : 1;
    float distance = horizontal ? -moved.x : moved.y;
    // The thumb's free path stands for the whole range: with a range of 300, a view of 100 and a
    // thumb of 25, one unit scrolls 300 / 75 = 4.
    if (holdsBar_) distance *= -range_ / std::max(1.f, view.size[axis] - thumb->placement.size[axis]);
    scrollBy(distance);
}

void ScrollView::released() {
    if (std::exchange(dragging_, false)) onDragEnd.fire();
}

}  // namespace vx
