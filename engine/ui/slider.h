// A slider or scroll bar: a value from 0 at the left to 1 at the right. Setting it from code fires `onChange` only
// when the value changes.
#pragma once

#include "engine/ui/control.h"
#include "engine/ui/image.h"

namespace vx {

class Slider final : public Control {
public:
    Event<float> onChange;
    /// Anchored at the value.
    Ref<UiRect> handle;
    /// Filled up to the value.
    Ref<Image> bar;

    float value() const { return value_; }
    void setValue(float value);
    void setValueSilently(float value);

private:
    void prepareLayout() override;
    void pressed(Vec2 pixel) override { dragged(pixel); }
    void dragged(Vec2 pixel) override;
    bool keepsDrag() const override { return true; }

    float value_ = 0;
};

}  // namespace vx
