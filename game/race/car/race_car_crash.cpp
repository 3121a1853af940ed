// Crashes, motor damage, and the end of a lost race.
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "game/app/comunication.h"
#include "game/race/bots/ai_controller.h"
#include "game/race/bots/bot_controller.h"
#include "game/race/car/race_car.h"
#include "game/race/control/race_display.h"
#include "game/race/control/strat_parts.h"
#include "game/race/pathrig/path_follow.h"
#include "game/race/pathrig/waypoint_trigger.h"

namespace vx {
namespace {

/// The last track cell that the path's waypoints have met.
Ref<Object> destinationOf(const PathDetector& path) {
    // Each match overwrites the one before, so the last waypoint that met a cell wins. Waypoints
    // beyond the track are skipped, and the result is null if none met a cell.
    Ref<Object> destination;
    for (const Ref<Object>& point : path.laidPoints()) {
        const Ref<WaypointTrigger> trigger = point->find<WaypointTrigger>();
        if (trigger && trigger->trackPieceObj) destination = trigger->trackPieceObj;
    }
    return destination;
}

}  // namespace

void RaceCar::hitCurb(Object& curb) {
    if (isOver()) return;
    const Ref<StratParts> parts = StratParts::self();
    // A curb listed in the strat parts' `curbs` neither stops the car nor crashes it; the touch is
    // only counted. For other curbs the glide is stopped and the path dropped before the crash is
    // handled.
    if (!parts || !parts->curbs.contains(curb)) {
        if (!CarMovement_SCR->hasWaypoint()) logWarning("No moving");
        stopGlide();
        Path->Path_Nulled();
        CrashRules(false);
    }
    if (rules_.hasPit && curb.name == "pit_collider") {
        stats().AddPitLaneCrashes(ActualLap);
    } else {
        stats().AddCrashedIntoCurb(ActualLap);
    }
}

/// Passing a car on the way is no crash; heading for the cell that it stands on is.
void RaceCar::meetCar(Object& otherCar) {
    const Ref<Object> destination = destinationOf(*Path);
    if (isOver() || !CarMovement_SCR->IsMoving || !destination) return;
    if (!blocksDestination(otherCar, destination->position())) return;

    // The car's cell is set back by one before `CrashRules`, so that closing the move and placing
    // the car work from the cell it came from, not from one nearer the parked car.
    if (PreviousPolygon) CurruntPolygon = Path->Last_Destination_WP = PreviousPolygon;
    CrashRules(false);
    stats().AddCrashedIntoRobot(ActualLap);
}

bool RaceCar::blocksDestination(Object& otherCar, Vec3 destination) const {
    const Node* node = AIController::self()->findNodeWithPosition(destination);
    // `isParked` is asked before `get`, so the bot controller is fetched only from an object known
    // to have one. A destination that matches no node blocks nothing.
    return node && isParked(otherCar) && otherCar.get<BotController>().currentNode == node;
}

bool RaceCar::isParked(Object& otherCar) const {
    const Ref<BotController> bot = otherCar.find<BotController>();
    return bot && !bot->IsMoving;
}

void RaceCar::CrashRules(bool fromRestFunc) {
    if (isOver()) return;
    // A first move that crashed does not unlock the gears.
    if (MoveCounter == 1) MoveCounter = 0;
    if (IsCrashed) return;

    // Set before `Reset_Path_Detector`, because closing the move can find a bad stop and call
    // `CrashRules(true)` from within. That inner call then returns at the `IsCrashed` test, and
    // the damage is counted once.
    IsCrashed = true;
    if (!fromRestFunc) Reset_Path_Detector();
    resetStratParts();
    stopGlide();
    // Closing the move may have counted the last lap.
    if (isOver()) return;
    Crash_SFX->play();
    // In a mode without motor damage the first crash ends the race. Otherwise the motor takes the
    // damage and time almost stands still until `Reset_Position_AfterCrash` sets the scale back to
    // 1.
    if (!rulesOf(DS_Level).damagesMotor) {
        EndGame();
        return;
    }
    damageMotor();
    onCrash();
    setTimeScale(0.001f);
    CheckSpeederAfterCrash = true;
}

void RaceCar::Reset_Position_AfterCrash() {
    // Recorded before `standAt`, while the car's position is still the place of the crash;
    // afterwards both ends would be the same cell.
    record("Crash", object().position(), cellPosition());
    standAt(cellPosition());
    IsCrashed = false;
    CarMovement_SCR->CheckCarMovement = true;
    // Empties the slots but keeps the size of `Points`.
    std::ranges::fill(Path->Points, nullptr);
    setGear(1);
    UpdateGear();
    setTimeScale(1);
}

void RaceCar::EndGame() {
    setOver();
    IsGameEnd = true;
    CrashCount = 0;
    IsInnerView = true;
    showBody(true);
    CarCamera->setPosition(CP_Outer->position());
    hud().Show_Tv(true);
    // The panel follows half a second later, and it is `showEndPanel` that slows time, not this
    // function.
    start(wait_endgame());
}

Routine RaceCar::wait_endgame() {
    co_await seconds(0.5f);
    showEndPanel();
}

void RaceCar::showEndPanel() {
    setTimeScale(0.01f);
    hud().EndGame_UI(EndGame_Message);
}

}  // namespace vx
