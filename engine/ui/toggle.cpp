/*
 * Switches a toggle and, when it goes on inside a group, first turns the others off, so their
 * events fire before its own.
 */
#include "engine/ui/toggle.h"

namespace vx {

void Toggle::change(bool on, bool notify) {
    if (on == on_) return;
    on_ = on;
    if (mark) mark->setActive(on);
    // Switching off looks up no group, so this does not recurse further.
    if (const Ref<ToggleGroup> group = on ? object().findAbove<ToggleGroup>() : nullptr) {
        for (const Ref<Toggle>& other : group->object().findAllBelow<Toggle>()) {
            if (other != this) other->change(false, notify);
        }
    }
    if (notify) onChange.fire(on_);
}

void Toggle::clicked() {
    if (!on_ || !object().findAbove<ToggleGroup>()) setOn(!on_);
}

}  // namespace vx
