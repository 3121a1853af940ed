// Start-up, what the car meets on the track, and the end of a move.
#include "game/race/car/race_car.h"

#include "engine/physics/collider.h"
#include "game/app/comunication.h"
#include "game/race/bots/node.h"
#include "game/race/car/lap_rules.h"
#include "game/race/control/race_display.h"
#include "game/race/control/strat_parts.h"
#include "game/race/pathrig/path_follow.h"

namespace vx {
namespace {

// Radius of the sphere that `hasStoppedBadly` lays round the car's position to see what it has
// stopped on.
constexpr float kStopRadius = 0.2f;

}  // namespace

// `DS_Level` is read once here and kept; crashes, fuel and bonuses look up their rules by it later
// in the race.
void RaceCar::onStart() {
    DS_Level = app().sceneMode();
    CarCore::onStart();
    if (rules_.hasPit) Change_Tyers(kRainTyres);
}

// The tests are separate, not a chain, because tag and name are independent and one object may
// match several. The place on show is refreshed first, whatever was touched.
void RaceCar::onTriggerEnter(Object& other) {
    CalculateMyPosition();
    if (other.tag == "boundry") hitCurb(other);
    if (other.tag == "robo") meetCar(other);
    if (isTrackCellTag(other.tag)) enterCell(other);
    if (other.tag == "pit_r" && BlockPit_GO) BlockPit_GO->setActive(false);
    if (other.tag == "garage" && rules_.hasPit) enterPitBox();
    if (other.name == "sectorTrigger") timeSector(other);
}

// Works only while the gear is above 1, so it acts once and then rests until the gear rises again.
// Setting `CheckSpeederAfterCrash` also keeps the next "S" from gaining.
void RaceCar::onTriggerStay(Object& /*other*/) {
    if (!rules_.pitLaneHoldsGear || !isInPitLane() || Gear_Multiplyer <= 1) return;
    setGear(1);
    UpdateGear();
    CheckSpeederAfterCrash = true;
}

void RaceCar::onTriggerExit(Object& other) {
    if (other.tag == "garage" && rules_.hasPit) leavePitBox();
    if (other.tag == "allowlap") IsLapUpgradAllowed = true;
    if (other.tag == "upgradelap") crossLine();
    if (other.tag == "pit_f") hud().Lock_Pit(0, true);
}

void RaceCar::enterCell(Object& cell) {
    // The old cell is kept because `meetCar` moves the car back to it. On the first cell of a race
    // there is no previous one, so no tokens are counted for that step.
    PreviousPolygon = CurruntPolygon;
    CurruntPolygon = Path->Last_Destination_WP = cell;

    const Ref<WP_Node> from = PreviousPolygon ? PreviousPolygon->find<WP_Node>() : nullptr;
    const Ref<WP_Node> to = cell.find<WP_Node>();
    if (rules_.checksLaps && from && to) {
        tokenDisplacement = tokensAfterStep(tokenDisplacement, from->ParentNumber, to->ParentNumber, pieceCount());
    }
    if (rules_.pitLaneCutsGear && isInPitLane() && Gear_Multiplyer > 1) setGear(1);
}

void RaceCar::Reset_Path_Detector() {
    if (IsRotating) return;
    Path->index = 0;
    Path->direction = 0;
    // `closeMove` runs while `IsMoving` is still true, and the flag drops only afterwards. A
    // second call for the same move therefore finds it false and does not close the move twice.
    if (CarMovement_SCR->IsMoving) closeMove();
    CarMovement_SCR->IsMoving = false;
    CarMovement_SCR->_currentPoint.reset();
    fetchRig();
}

void RaceCar::closeMove() {
    onMoveEnd();
    resetStratParts();
    // The crash check comes before the lap count. If the crash ends the race, `countLapByTokens`
    // sees `isOver()` and adds no lap.
    if (hasStoppedBadly()) {
        logInfo("Should Crash Error log");
        CrashRules(true);
    }
    if (rules_.checksLaps) countLapByTokens();
}

/// Off the track, or on top of a parked car.
bool RaceCar::hasStoppedBadly() const {
    bool onTrack = false;
    // A parked car decides at once, even if track cells are near too. With nothing inside the
    // sphere, `onTrack` stays false and the stop is bad.
    for (const Ref<Object>& near : overlapSphere(object().position(), kStopRadius)) {
        if (near->tag == "robo" && isParked(*near)) return true;
        onTrack = onTrack || isTrackCellTag(near->tag);
    }
    return !onTrack;
}

void RaceCar::resetStratParts() {
    if (const Ref<StratParts> parts = StratParts::self()) parts->ResetStratParts();
}

void RaceCar::record(const std::string& action, Vec3 from, Vec3 to) {
    if (!rules_.records) return;
    app().gameSequence.AddGameSequence("Player", from, to, object().rotation(), euler(0, Rotate_Angle, 0), action,
                                       Gear_Multiplyer);
}

}  // namespace vx
