// Drives the player's car of any mode on any track, by pressing the real buttons through the driver. It avoids curbs
// and cars, keeps to what its motor and tyres allow, stops at the pit when the fuel will not last, and answers a crash.
//
//     Autopilot pilot(game);
//     pilot.race();
//     game.waitForText("150000");
#pragma once

#include "game/race/car/car_core.h"
#include "tests/support/driver.h"
#include "tests/support/route_planner.h"

namespace vx {

struct AutopilotOptions {
    /// Otherwise it presses the dashboard with the pointer. In the top view it always uses the keys.
    bool byKeys = false;
    int topGear = kTopGear;
    bool stopsForFuel = true;
    /// Cells to keep off, as if they were curbs.
    std::function<bool(const Object& cell)> avoid;
};

class Autopilot {
public:
    explicit Autopilot(Driver& game, AutopilotOptions options = {}) : game_(game), options_(std::move(options)) {}

    /// Until the race is won or lost, or a time trial is complete.
    void race();
    /// That many moves of the race, or fewer if it ends.
    void raceMoves(int count);
    /// Until the car has next crossed the line.
    void driveToLine();
    /// Until the car has passed the cell there, or the race has ended.
    void driveThrough(Vec3 position) { driveTo(position, false); }
    void stopAt(Vec3 position) { driveTo(position, true); }
    /// Presses what the race calls for now, without waiting; false when the car takes no move. Several racers in lock
    /// step take turns at this.
    bool tryRaceMove();

    /// Into the player's own box.
    void driveToPit();
    /// Fuel, repair, and the tyres that the weather asks for.
    void servicePit();
    void leavePit();

    /// Drives on in the present gear until the car hits a curb, and leaves the crash panel open.
    void crashIntoCurb();
    /// Presses a turn that meets a curb, and returns with the crash panel open. False when no turn from here meets one,
    /// and then nothing is pressed, or when the turn did not crash after all.
    bool crashInTurn();
    /// Towards the player's own box until the car stands in the pit lane, by a lane shift wherever one leads into it.
    /// Returns whether a lane shift did.
    bool driveIntoPitLane();
    /// Takes the way on that leads to the line soonest.
    void answerCrash();

    /// Waits for the car's turn, presses a button, and for a move waits until it has ended or crashed.
    void play(const std::string& button);
    /// At once, whether or not the car will take it.
    void press(const std::string& button);
    bool isReady();
    /// Also returns when the car crashes or the race ends.
    void waitUntilReady();

    CarCore& car();

private:
    enum class Errand { None, Lap, Pit, Cell };

    bool hasEnded();
    void settle();
    void driveTo(Vec3 position, bool stop);
    /// Makes moves with `next` until `done`, answering crashes on the way.
    void driveUntil(const std::function<bool()>& done, const std::function<void()>& next);
    void makeRaceMove();
    void makeNextMove();
    bool routeHolds();
    /// The cell that the car stands on, or last entered.
    int carCell();
    bool isInPitLane();
    std::optional<PlannedMove> laneShiftIntoPitLane();
    bool planLap();
    bool planPitStop();
    bool planTo(Errand errand, const RouteRequest& request);
    bool needsFuel();
    RouteRequest request();
    std::vector<int> takenCells();
    const RoutePlanner& planner();

    Driver& game_;
    AutopilotOptions options_;
    std::optional<RoutePlanner> planner_;
    /// A new scene needs a new planner.
    Ref<CarCore> mappedCar_;
    Route route_;
    RouteRequest planned_;
    Errand errand_ = Errand::None;
    bool metGoal_ = false;
};

}  // namespace vx
