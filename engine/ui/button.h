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

private:
    void pressed(Vec2) override { onDown.fire(); }
    void released() override { onUp.fire(); }
    void clicked() override { onClick.fire(); }
};

}  // namespace vx
