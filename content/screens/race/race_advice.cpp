/*
 * Chooses the one card that levels 3 to 5 show at this moment. Each function reads the car and
 * returns at the first condition that holds, so the order of the tests is the order of urgency. A
 * test moved up or down changes which advice wins when two apply.
 */
#include "content/screens/race/race_advice.h"

#include "contract/prizes.h"
#include "game/app/comunication.h"
#include "game/race/bots/node.h"
#include "game/race/car/race_car.h"

namespace vx {
namespace {

constexpr float kLowFuel = 10;
/// About what a lap of the pit lesson takes at a careful pace.
constexpr float kFuelForALap = 30;
/// From this piece on, the pit entry is in sight.
constexpr int kPitApproachPiece = 22;

constexpr char kFlag[] = "sports_score";
constexpr char kPump[] = "local_gas_station";
constexpr char kSpanner[] = "build";

Advice say(std::string icon, std::string heading, std::string text, Color color = theme::kGold) {
    return {.icon = std::move(icon), .iconColor = color, .heading = std::move(heading), .text = std::move(text)};
}

// Laps count from 0: in a race of 2 laps, MyCurrentLap 1 is already the last one.
bool isOnLastLap(const RaceCar& car) { return car.MyCurrentLap >= app().maxLaps - 1; }

bool nearsPitEntry(const RaceCar& car) {
    // The car may stand on no polygon, or on one without a node. Both give null and count as not
    // near.
    const Ref<WP_Node> node = car.CurruntPolygon ? car.CurruntPolygon->find<WP_Node>() : nullptr;
    return node && node->ParentNumber >= kPitApproachPiece;
}

}  // namespace

Advice robotRaceAdvice() {
    const RaceCar& car = *RaceCar::ins();
    if (car.CheckSpeederAfterCrash) {
        return say("warning", "Back to gear 1", "A crash also harms the motor. Count the cells before you move.");
    }
    if (car.MyCurrentLap < 1) {
        return say(kFlag, "Beat the robot", "Two laps. It moves every few seconds and never waits for you, so go!");
    }
    if (isOnLastLap(car)) return say(kFlag, "Last lap", "Cross the line before the robot does.");
    return say("speed", "Keep moving", "Shift up on the straights, and down in good time for a bend.");
}

Advice fuelAdvice() {
    const RaceCar& car = *RaceCar::ins();
    // Must come before the test for low fuel, which an empty tank would also pass. Both precede
    // the lap texts, so a warning shows on the first lap too: 10 units warn, 11 do not.
    if (car.Allowed_Move_Count <= 0) {
        return say(kPump, "Tank empty", "Press the green spare tank now. Any other press ends the race.",
                   theme::kAccent);
    }
    if (car.Allowed_Move_Count <= kLowFuel) {
        return say(kPump, "Fuel is low", "Press the green spare tank, and then its button.", theme::kAccent);
    }
    if (car.MyCurrentLap < 1) {
        return say(kPump, "Make it last", "Beat the robot over two laps on 55 units of fuel. Run dry and you are out.");
    }
    return say(kPump, "Drive far", "Every move burns one unit in any gear, so long moves go further.");
}

Advice pitStopAdvice() {
    const RaceCar& car = *RaceCar::ins();
    // Only tyres and fuel decide this. With the right tyres, 29 units still call for a stop and 30
    // do not.
    const bool needsStop = car.hasWrongTyres() || car.Allowed_Move_Count < kFuelForALap;
    // In the box, the service card stays until the tyres are right and the tank is full enough,
    // and then this one takes over.
    if (car.PitStopView && !needsStop) return say(kFlag, "Ready to go", "Press Drive to leave the box.", theme::kGo);
    if (car.PitStopView) return say(kSpanner, "Service", "Fit the sun tyres, refuel, and repair any motor damage.");
    // Tested before the need for a stop, so on the last lap nobody is sent to the pit, even with
    // little fuel.
    if (isOnLastLap(car)) return say(kFlag, "Last lap", "Make the fuel last, and cross the line first.");
    if (!needsStop) {
        return say(kFlag, "Catch up",
                   "Rejoin the straight. Every lap that you lead pays " +
                       creditsText(prizes::levelReward(schoolLevel(Mode::PitStop))) + ".");
    }
    // The barrier at the pit exit is lifted once the car has entered the pit lane.
    if (!car.BlockPit_GO->activeSelf()) {
        return say(kSpanner, "Find your box", "Follow the pit lane, and change lane left into the red box.");
    }
    // Reached only while the barrier still stands, so a car already in the pit lane is told to
    // find its box instead.
    if (nearsPitEntry(car)) {
        return say(kSpanner, "Pit now", "Slow down, and turn left onto the green cell.", theme::kGo);
    }
    return say(kSpanner, "Plan a stop",
               "Rain tyres in the sun hold you to gear 3. Stop in the pit at the end of the first lap.");
}

}  // namespace vx
