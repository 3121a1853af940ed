// Level 4's spare tank: a can that stands beside the dashboard in both views, and the button that it shows.
#pragma once

#include "content/kit/kit.h"

namespace vx {

class CarCore;
class L4_SpareTankButton;

L4_SpareTankButton& addSpareTank(CarCore& car);
/// Hidden, above the can.
kit::Widget spareTankButton(L4_SpareTankButton& tank);

}  // namespace vx
