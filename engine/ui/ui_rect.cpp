/*
 * Converts between screen pixels and an element's own space, and enters each attached canvas into
 * the UI's list.
 */
#include "engine/ui/ui_rect.h"

#include "engine/ui/ui.h"

namespace vx {

Vec2 Placement::toLocal(Vec2 pixel) const {
    const float area = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    // An element scaled to nothing has no inverse; -1 lies outside its box, so it contains no
    // point.
    if (area == 0) return Vec2(-1);
    const Vec2 offset = pixel - origin;
    return Vec2(offset.x * yAxis.y - offset.y * yAxis.x, xAxis.x * offset.y - xAxis.y * offset.x) / area;
}

Rect Placement::box() const {
    Rect box{origin, origin};
    for (const Vec2 corner : {Vec2(size.x, 0), Vec2(0, size.y), size}) {
        box = {glm::min(box.min, toScreen(corner)), glm::max(box.max, toScreen(corner))};
    }
    return box;
}

bool Placement::contains(Vec2 pixel) const {
    return clip.contains(pixel) && Rect{{0, 0}, size}.contains(toLocal(pixel));
}

// At 2560 x 1080 this is min(1.33, 1) = 1, so the canvas is 2560 units wide.
float Canvas::scaleOn(Vec2 screen) { return std::min(screen.x / kLeastSize.x, screen.y / kLeastSize.y); }

void Canvas::onAttach() {
    if (!object().find<UiRect>()) object().add<UiRect>();
    std::erase_if(ui().canvases_, [](const Ref<Canvas>& canvas) { return !canvas; });
    ui().canvases_.emplace_back(this);
}

}  // namespace vx
