#include "content/screens/race/race_advice.h"

#include <fmt/format.h>

#include "content/screens/lessons.h"
#include "content/screens/race/hud.h"
#include "game/app/comunication.h"
#include "game/race/bots/node.h"
#include "game/race/car/race_car.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

constexpr float kLowFuel = 10;
/// About what a lap of the pit lesson takes at a careful pace.
constexpr float kFuelForALap = 30;
/// From this piece on, the pit entry is in sight.
constexpr int kPitApproachPiece = 22;

bool isOnLastLap(const RaceCar& car) { return car.MyCurrentLap >= app().maxLaps - 1; }

const char* robotRaceAdvice(const RaceCar& car) {
    if (car.MoveCounter == 0) {
        return "Beat the robot over two laps. It moves every few seconds and never waits for you, so go!";
    }
    if (isOnLastLap(car)) return "Last lap. Cross the line before the robot does.";
    if (car.CheckSpeederAfterCrash)
        return "A crash costs your speed and harms the motor. Count the cells before you move.";
    return "Shift up on the straights and down before a bend. You can turn only in a move without a gear change.";
}

const char* fuelAdvice(const RaceCar& car) {
    if (car.Allowed_Move_Count <= 0)
        return "<b>The tank is empty.</b> Press the green spare tank before anything else!";
    if (car.Allowed_Move_Count <= kLowFuel) return "<b>Fuel is low.</b> Press the green spare tank, then its button.";
    if (car.MoveCounter == 0) return "Beat the robot over two laps on 55 units of fuel. Run dry and you are out.";
    return "Every move burns one unit, in any gear, so long moves go further. The green spare tank adds 5.";
}

bool nearsPitEntry(const RaceCar& car) {
    const Ref<WP_Node> node = car.CurruntPolygon ? car.CurruntPolygon->find<WP_Node>() : nullptr;
    return node && node->ParentNumber >= kPitApproachPiece;
}

const char* pitAdvice(const RaceCar& car) {
    if (car.PitStopView) return "Fit the sun tyres, refuel and repair the motor. Then press Drive.";
    const bool needsStop = car.hasWrongTyres() || car.Allowed_Move_Count < kFuelForALap;
    if (isOnLastLap(car)) return "Last lap. Make the fuel last, and cross the line first.";
    if (!needsStop) return "Rejoin the straight and cross the line. Every lap that you lead pays 75,000 VC.";
    // The barrier at the pit exit is lifted while the car is in the pit lane.
    if (!car.BlockPit_GO->activeSelf()) {
        return "The pit lane holds you to gear 1. Shift lane to the <b>left</b> into the last box, marked in red.";
    }
    if (nearsPitEntry(car)) return "<b>Pit now.</b> Slow down and turn left where the main straight begins.";
    if (!car.hasWrongTyres()) return "Your fuel will not last. Stop in the pit at the end of this lap.";
    return "Rain tyres in the sun hold you to gear 3, and the fuel will not last two laps. Stop in the pit at the end "
           "of lap 1.";
}

}  // namespace

Widget adviceCard(int level) {
    const Lesson& lesson = kLessons[level - 1];
    const auto advice = level == 3 ? robotRaceAdvice : level == 4 ? fuelAdvice : pitAdvice;
    const Widget header =
        row({icon(lesson.icon, 32, kGold), caption(fmt::format("Level {}: {}", level, lesson.title)).textColor(kGold)});
    return panel({header, label().liveText([advice] { return advice(*RaceCar::ins()); })})
        .name("Advice")
        .padding(24, 20)
        .gap(kGapSmall)
        .radius(kRadius)
        .width(480)
        .at(Anchor::TopRight, kEdgeMargin, kPopUpInset)
        .passThrough();
}

}  // namespace vx
