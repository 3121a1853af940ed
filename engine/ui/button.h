#pragma once

#include "engine/ui/control.h"

namespace vx {

class Button final : public Control {
public:
    Event<> onClick;
    /// For buttons that act while they are held.
    Event<> onDown;
    Event<> onUp;
    /// The way back of its screen, or the safe answer of its question: Esc presses it while it is shown and nothing
    /// covers it.
    bool answersEscape = false;
    /// The answer of a message box that has no other: Enter presses it while it is shown and nothing covers it.
    bool answersEnter = false;
    /// Where nothing answers Esc or Enter, the only button of the topmost layer that covers the screen (a hint's, a
    /// notice's) answers it, unless it throws away what is in progress: this keeps such a button to the pointer.
    bool byPointerOnly = false;

private:
    void pressed(Vec2) override { onDown.fire(); }
    void released() override { onUp.fire(); }
    void clicked() override { onClick.fire(); }
};

}  // namespace vx
