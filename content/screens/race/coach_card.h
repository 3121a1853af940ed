// The card at the top of the screen on which a lesson says what to do next.
#pragma once

#include <functional>
#include <string>

#include "content/kit/kit.h"

namespace vx {

struct Advice {
    /// The dashboard button to press, which is shown with its key. Without one the card shows `icon`.
    std::string button;
    bool showsKey = true;
    std::string icon = "flag";
    Color iconColor = theme::kGold;
    std::string heading;
    std::string text;
    /// From 0 to 1; below 0 there is no bar.
    float progress = -1;
};

/// Asks for its advice in every frame, and vanishes once the attempt is over.
kit::Widget coachCard(std::string name, std::function<Advice()> advise);

}  // namespace vx
