// A control that is on or off. Setting it from code fires `onChange` only when the state changes.
#pragma once

#include "engine/ui/control.h"

namespace vx {

class Toggle final : public Control {
public:
    Event<bool> onChange;
    /// Shown while the toggle is on.
    Ref<Object> mark;

    bool isOn() const { return on_; }
    void setOn(bool on) { change(on, true); }
    void setOnSilently(bool on) { change(on, false); }

private:
    void change(bool on, bool notify);
    void clicked() override;

    bool on_ = false;
};

/// Of the toggles below this object at most one is on, and the player cannot switch that one off.
class ToggleGroup final : public Component {};

}  // namespace vx
