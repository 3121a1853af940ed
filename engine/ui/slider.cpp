/*
 * Turns pointer positions along a track into a clamped value, which the handle and bar take over
 * just before layout.
 */
#include "engine/ui/slider.h"

#include <algorithm>

namespace vx {

void Slider::setValue(float value) {
    const float before = value_;
    setValueSilently(value);
    if (value_ != before) onChange.fire(value_);
}

// NaN fails the comparison too and becomes 0.
void Slider::setValueSilently(float value) { value_ = value > 0 ? std::min(value, 1.f) : 0; }

void Slider::prepareLayout() {
    if (handle) handle->anchorMin.x = handle->anchorMax.x = value_;
    if (bar) bar->fill.amount = value_;
}

void Slider::dragged(Vec2 pixel) {
    const Placement& track = (handle ? *handle->object().parent() : object()).get<UiRect>().placement;
    setValue(track.toLocal(pixel).x / track.size.x);
}

}  // namespace vx
