/*
 * Checks the car's rules through direct function calls, with no race started: gear shifts, yaw
 * rounding, waypoint paths, lap tokens and sector times. Most tests loop over a table and stream a
 * row's label or inputs into the failure message, so that a broken row can be told from its
 * neighbours. The two path tests build on each other: one pins the waypoint names that a path
 * yields, the other looks those names up and checks that their places and slots form an unbroken
 * chain. No state passes from one test to the next.
 */
#include <gmock/gmock.h>

#include "game/race/car/gear_box.h"
#include "game/race/car/lap_rules.h"
#include "game/race/car/moves.h"

namespace vx {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// An empty expected value means that the shift is refused. That differs from a GearShift holding
// the present gear, which is an accepted shift without a change.
struct ShiftCase {
    const char* what;
    GearState state;
    std::optional<GearShift> expected;
};

TEST(GearBox, ShiftsUp) {
    // The limit is measured from startGear, not from the last shift: with a start in 2, gear 3 may
    // go no higher, yet gear 1 may return to 2. Turbo widens the limit to two steps, so 3 still
    // reaches 4, and the second field then marks a turbo used after a plain step. Wrong tyres
    // reduce the turbo to one step and set the third field.
    const ShiftCase cases[] = {
        {"one step", {.gear = 2, .startGear = 2}, GearShift{3}},
        {"only one step a turn", {.gear = 3, .startGear = 2}, {}},
        {"back from a down-shift", {.gear = 1, .startGear = 2}, GearShift{2}},
        {"the top gear", {.gear = 5, .startGear = 5}, GearShift{5}},
        {"the lessons' second reverse", {.gear = 5, .startGear = 5, .sixthReverses = true}, GearShift{6}},
        {"held after a crash", {.gear = 1, .startGear = 1, .held = true}, GearShift{1}},
        {"held, out of reverse", {.gear = 0, .startGear = 1, .held = true}, GearShift{1}},
        {"turbo", {.gear = 2, .startGear = 2, .turbo = true}, GearShift{4}},
        {"turbo into the top gear", {.gear = 4, .startGear = 4, .turbo = true}, GearShift{5}},
        {"turbo after a plain step", {.gear = 3, .startGear = 2, .turbo = true}, GearShift{4, true}},
        {"turbo only once", {.gear = 4, .startGear = 2, .turbo = true}, {}},
        {"turbo on wrong tyres",
         {.gear = 2, .startGear = 2, .turbo = true, .wrongTyres = true},
         GearShift{3, false, true}},
    };
    for (const ShiftCase& c : cases) EXPECT_EQ(shiftUp(c.state), c.expected) << c.what;
}

TEST(GearBox, ShiftsDown) {
    // A plain shift from 1 reaches reverse, gear 0, but a turbo shift stops at 1 even where two
    // steps would lead lower.
    const ShiftCase cases[] = {
        {"one step", {.gear = 3, .startGear = 3}, GearShift{2}},
        {"only one step a turn", {.gear = 2, .startGear = 3}, {}},
        {"into reverse", {.gear = 1, .startGear = 1}, GearShift{0}},
        {"nothing below reverse", {.gear = 0, .startGear = 0}, {}},
        {"turbo", {.gear = 3, .startGear = 3, .turbo = true}, GearShift{1}},
        {"turbo stops at first gear", {.gear = 1, .startGear = 1, .turbo = true}, GearShift{1}},
        {"turbo after a plain step", {.gear = 3, .startGear = 4, .turbo = true}, GearShift{2, true}},
        {"turbo at the limit gives no gear 0", {.gear = 1, .startGear = 2, .turbo = true}, GearShift{1, true}},
        {"turbo leaves reverse engaged", {.gear = 0, .startGear = 1, .turbo = true}, {}},
    };
    for (const ShiftCase& c : cases) EXPECT_EQ(shiftDown(c.state), c.expected) << c.what;
}

TEST(Turning, RoundsTheYawOntoTheLattice) {
    // An exact half goes down (30 gives 0, 30.1 gives 60), and a negative result is lifted by a
    // full turn (-59 gives 300). Multiples of 60 such as -120 keep their sign, and 422 is expected
    // back unchanged.
    const std::pair<float, float> cases[] = {{-120, -120}, {-60, -60}, {-59, 300},   {-30, 300}, {-29, 0},
                                             {0, 0},       {30, 0},    {30.1f, 60},  {90, 60},   {117.5f, 120},
                                             {331, 360},   {360, 360}, {419.9f, 60}, {390, 360}, {422, 422}};
    for (const auto& [yaw, expected] : cases) EXPECT_EQ(roundedYaw(yaw, 60), expected) << yaw;
}

TEST(Paths, ListTheirWaypointsInDrivingOrder) {
    // The gear sets the number of waypoints, and a lane change spends its first one sideways: RF
    // in gear 5 is one R cell and then four RF cells.
    EXPECT_THAT(pathWaypoints("L", 2), ElementsAre("WP_L_1", "WP_L_2"));
    EXPECT_THAT(pathWaypoints("LF", 1), ElementsAre("WP_L_1"));
    EXPECT_THAT(pathWaypoints("RF", 5), ElementsAre("WP_R_1", "WP_RF_1", "WP_RF_2", "WP_RF_3", "WP_RF_4"));
    EXPECT_THAT(pathWaypoints("Rear_R", 6), ElementsAre("WP_RearR"));
    // A gear that the path does not have, or a name in the wrong case, gives an empty list and not
    // an error.
    for (const auto& [path, gear] : {std::pair{"F", 0}, {"F", 6}, {"Rear_F", 1}, {"f", 1}}) {
        EXPECT_THAT(pathWaypoints(path, gear), IsEmpty()) << path << gear;
    }
}

TEST(Paths, StepFromNeighbourToNeighbourAndKnowTheirSlots) {
    for (const MoveButton& move : kMoveButtons) {
        for (const int gear : {kReverseGear, kTopGear}) {
            const WaypointPlace* last = findWaypoint("WP_0");
            for (const std::string& name : pathWaypoints(move.path(gear == kReverseGear), gear)) {
                const WaypointPlace* place = findWaypoint(name);
                // The pointer is dereferenced on the next line, so an unknown name has to end the
                // test here.
                ASSERT_NE(place, nullptr) << name;
                EXPECT_EQ(place->slot, last->slot + 1) << name;
                EXPECT_NEAR(glm::distance(place->offset, last->offset), 1, 1e-4) << name;
                last = place;
            }
            // Clamping before rounding turns the sideways offset into a bare direction: 3 and 0.87
            // both give 1.
            EXPECT_EQ(roundToInt(glm::clamp(last->offset.x, -1.f, 1.f)), move.side) << move.name;
            EXPECT_EQ(last->offset.z < 0, gear == kReverseGear) << move.name;
        }
    }
}

TEST(Laps, TokensFollowThePieces) {
    struct Case {
        int tokens, from, to, expected;
    };
    // With 26 pieces, going from 24 to 0 counts as one step forward and from 0 to 24 as one back,
    // which may take the count to -1. The last two rows make the same step from 24 to 25, yet 15
    // tokens become 24 and 2 become 3, so the count held so far matters as well as the step.
    const Case cases[] = {{3, 3, 4, 4},   {4, 4, 3, 3},     {24, 24, 0, 25},
                          {0, 0, 24, -1}, {15, 24, 25, 24}, {2, 24, 25, 3}};
    for (const Case& c : cases) EXPECT_EQ(tokensAfterStep(c.tokens, c.from, c.to, 26), c.expected) << c.from << c.to;
}

TEST(Laps, SectorTimesNeedASpeed) {
    EXPECT_EQ(sectorTime(1, 6250, 250), 6);
    EXPECT_EQ(sectorTime(2, 6250, 250), 5);
    EXPECT_EQ(sectorTime(3, 6250, 250), 25);
    // Without a speed there is no time to give, so the result is empty instead of a division by
    // zero.
    EXPECT_EQ(sectorTime(3, 6250, 0), std::nullopt);
}

}  // namespace
}  // namespace vx
