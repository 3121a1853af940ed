// The on-screen controls of a race. Each function makes one hidden or empty widget and wires it to its component.
#pragma once

#include "content/kit/kit.h"

namespace vx {

class RaceDisplay;
class StratParts;

/// The move buttons of the top view, their switch and the way back to the cockpit. They include "SP" if the scene has
/// its strat parts by now.
kit::Widget topViewControls(RaceDisplay& display);
kit::Widget crashPanel(RaceDisplay& display);
kit::Widget pitStopPanel(RaceDisplay& display);
/// The places of the buttons in both views. It also gives the panel its button, icons, curb textures and sound.
kit::Widget stratPartPanel(StratParts& parts);

}  // namespace vx
