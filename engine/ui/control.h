// The base of everything that the player operates. A press on an element goes to the nearest control on it or above it.
// A control lightens its own image under the pointer, darkens it while pressed and fades when it is not interactable.
#pragma once

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/event.h"
#include "engine/ui/ui_rect.h"

namespace vx {

class Control : public Presenter {
public:
    bool interactable = true;

    /// Whether a press would do anything.
    bool usable() const { return interactable && isLive(); }
    /// Whether it lights up and clicks as something to press.
    virtual bool respondsVisibly() const { return true; }

    // The calls of `Ui`. Positions are pixels.

    virtual void pressed(Vec2 /*pixel*/) {}
    virtual void dragged(Vec2 /*pixel*/) {}
    virtual void released() {}
    /// Released over the control on which the press began.
    virtual void clicked() {}
    /// A control that does not keep a drag loses it to the scroll view around it.
    virtual bool keepsDrag() const { return false; }
    /// A control that takes keys gets the focus when it is pressed.
    virtual bool takesKeys() const { return false; }
    virtual void typed(const Keystroke& /*stroke*/) {}
};

}  // namespace vx
