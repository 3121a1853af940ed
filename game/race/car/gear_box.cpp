/*
 * Works out what a gear press does from a GearState alone, without changing it. Both shifts first
 * check the turn's limits, then return the new gear, or nothing when the press has no effect.
 */
#include "game/race/car/gear_box.h"

#include <algorithm>

namespace vx {

GearLimits gearLimits(int startGear) {
    // A turn begun in gear 3 may end in gears 2 to 4.
    return {.lowest = std::max(startGear - 1, kReverseGear), .highest = std::min(startGear + 1, kHighReverseGear)};
}

std::optional<GearShift> shiftUp(const GearState& state) {
    const int limit = gearLimits(state.startGear).highest;
    GearShift shift{.gear = state.gear, .fromLimit = state.gear == limit};
    if (state.gear > limit || (shift.fromLimit && !state.turbo)) return {};

    // A hold cancels the normal step but not the turbo's: from gear 2, held with turbo, the result
    // is 3.
    const bool held = state.held && state.gear != kReverseGear;
    if (!shift.fromLimit && !held) ++shift.gear;
    if (state.turbo) ++shift.gear;
    shift.gear = std::min(shift.gear, state.sixthReverses ? kHighReverseGear : kTopGear);
    // From gear 2 a turbo shift would reach 4; wrong tyres cut it to 3.
    if (state.turbo && state.wrongTyres && shift.gear >= kTopGearOnWrongTyres) {
        shift.gear = kTopGearOnWrongTyres;
        shift.cutByTyres = true;
    }
    return shift;
}

std::optional<GearShift> shiftDown(const GearState& state) {
    const int limit = gearLimits(state.startGear).lowest;
    // The turbo brake never engages reverse.
    if (state.gear > limit) return GearShift{.gear = state.turbo ? std::max(state.gear - 2, 1) : state.gear - 1};
    // At the limit only turbo goes further, by one gear: begun in 3 and now in 2, it gives 1.
    if (state.gear < limit || !state.turbo || state.gear == kReverseGear) return {};
    return GearShift{.gear = std::max(state.gear - 1, 1), .fromLimit = true};
}

}  // namespace vx
