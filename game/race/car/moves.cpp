/*
 * Looks up move buttons by name and snaps a yaw to the steps of a turn.
 */
#include "game/race/car/moves.h"

#include <algorithm>
#include <cmath>

namespace vx {

const MoveButton* findMoveButton(std::string_view name) {
    const auto found = std::ranges::find(kMoveButtons, name, &MoveButton::name);
    return found == kMoveButtons.end() ? nullptr : &*found;
}

float roundedYaw(float yaw, float step) {
    if (yaw <= -kTurnAngle || yaw >= 7 * step) return yaw;
    if (yaw < 0) return yaw <= -kTurnAngle / 2 ? 360 - kTurnAngle : 0;
    // Below half a step ceil yields negative zero, which abs makes plain 0.
    const float steps = std::ceil(yaw / step - 0.5f);
    return steps > 6 ? step : std::abs(steps) * step;
}

}  // namespace vx
