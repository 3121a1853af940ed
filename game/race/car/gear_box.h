// The gear rules as plain values. A turn begins in the gear of the last move, and the driver may go one gear up or
// down from it; strat parts, tyres and motor damage widen or narrow that.
#pragma once

#include <optional>

#include "game/race/pathrig/paths.h"

namespace vx {

inline constexpr int kTopGearOnWrongTyres = 3;

struct GearLimits {
    int lowest = 0;
    int highest = 0;

    bool operator==(const GearLimits&) const = default;
};

GearLimits gearLimits(int startGear);

/// Everything that a gear press depends on.
struct GearState {
    int gear = 1;
    int startGear = 1;
    /// Two gears in one press: TURBO_SPEED going up, TURBO_BRAKE going down.
    bool turbo = false;
    /// After a crash or the pit entry the next up-shift gains nothing.
    bool held = false;
    bool wrongTyres = false;
    /// Going up from the top gear engages a second reverse.
    bool sixthReverses = false;
};

struct GearShift {
    int gear = 1;
    /// Made from the turn's limit, which only a turbo part allows.
    bool fromLimit = false;
    bool cutByTyres = false;

    bool operator==(const GearShift&) const = default;
};

// None when the press does nothing.
std::optional<GearShift> shiftUp(const GearState& state);
std::optional<GearShift> shiftDown(const GearState& state);

inline bool isReverse(int gear) { return gear == kReverseGear || gear == kHighReverseGear; }
/// One crash forbids a lane shift with an up-shift, two also with a down-shift, three always.
inline bool laneShiftAllowed(int crashCount, int gearChange) {
    return crashCount < (gearChange > 0 ? 1 : gearChange < 0 ? 2 : 3);
}

}  // namespace vx
