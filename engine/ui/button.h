#pragma once

#include "engine/ui/control.h"

namespace vx {

class Button final : public Control {
public:
    Event<> onClick;
    /// For buttons that act while they are held.
    Event<> onDown;
    Event<> onUp;

private:
    void pressed(Vec2) override { onDown.fire(); }
    void released() override { onUp.fire(); }
    void clicked() override { onClick.fire(); }
};

}  // namespace vx
