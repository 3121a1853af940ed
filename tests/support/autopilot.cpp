/*
 * Turns the state of the car into a route and presses its moves one at a time. `driveUntil` is the
 * loop under most errands: it waits for the car's turn, lets the errand make a move, waits for the
 * move to end and answers a crash. An errand keeps its route while `routeHolds` and otherwise
 * plans anew from a fresh `request`. `route_` holds the moves still to make, `planned_` the
 * conditions they were planned under, `errand_` their purpose, and `metGoal_` whether the last
 * move was to reach a goal.
 */
#include "tests/support/autopilot.h"

#include <algorithm>
#include <map>

#include "game/app/comunication.h"
#include "game/race/bots/bot_controller.h"
#include "game/race/car/race_car.h"
#include "game/race/control/race_display.h"

namespace vx {
namespace {

/// No race is as long, so a car that is still driving is going in circles.
constexpr int kMostMoves = 600;
/// Fuel to spare for the way round other cars and into the pit lane.
constexpr int kFuelReserve = 2;
constexpr int kPitDetour = 6;
/// Seconds into a time trial. Before that no route leads out of the pit lane.
constexpr float kPitExitOpens = 1.1f;

// A name that is not in the map throws std::out_of_range, so with keys just these buttons can be
// pressed.
Key keyOf(const std::string& button) {
    static const std::map<std::string, Key> keys{{"F", Key::W},          {"L1", Key::Q},         {"R1", Key::E},
                                                 {"L2", Key::A},         {"R2", Key::D},         {"S", Key::R},
                                                 {"B", Key::F},          {"TV", Key::Space},     {"SP", Key::Tab},
                                                 {"LeftMirror", Key::Z}, {"RightMirror", Key::X}};
    return keys.at(button);
}

// One way out of a crash: its button on the panel, its key, and the angle that it adds to the
// car's yaw, which `answerCrash` plans with.
struct CrashAnswer {
    const char* button;
    Key key;
    float turn;
};

constexpr CrashAnswer kCrashAnswers[] = {
    {"Straight on", Key::Up, 0}, {"Turn left", Key::Left, -kTurnAngle}, {"Turn right", Key::Right, kTurnAngle}};

bool usesKeys(const AutopilotOptions& options, const CarCore& car) { return options.byKeys || car.IsInnerView; }

}  // namespace

// Makes this pilot's game the current one before reading the car. Helpers that read
// `RaceCar::ins()` or `app()` without doing so rely on an earlier call of this in the same step,
// which matters when several racers take turns.
CarCore& Autopilot::car() {
    game_.use();
    return *CarCore::ins();
}

// Pressing

void Autopilot::press(const std::string& button) {
    if (usesKeys(options_, car())) return game_.tap(keyOf(button));
    game_.press(car().Steering_GO->findDescendant(button));
}

// A crashed car is never ready, so waiting for this alone would hang after a crash;
// `waitUntilReady` therefore accepts the crash panel as well.
bool Autopilot::isReady() {
    const CarCore& driven = car();
    const Ref<RaceCar> racer = RaceCar::ins();
    if (racer && racer->IsTimeTrial && timeSinceSceneLoad() < kPitExitOpens) return false;
    return !driven.isMoveUnderWay() && !driven.IsRotating && !driven.IsCrashed && driven.acceptsPress("F") &&
           timeScale() >= 1;
}

bool Autopilot::hasEnded() {
    if (car().isOver() || car().IsGameEnd) return true;
    const auto shows = [](const Ref<Object>& panel) { return panel && panel->isActive(); };
    return shows(RaceDisplay::ins()->End_Panel) || shows(RaceDisplay::ins()->Winner_Popup);
}

void Autopilot::waitUntilReady() {
    game_.waitUntil([this] { return isReady() || car().IsCrashPanelActive || hasEnded(); }, "the car's turn");
}

void Autopilot::settle() {
    game_.waitUntil([this] { return !(car().isMoveUnderWay() || car().IsRotating) || car().IsCrashed || hasEnded(); },
                    "the end of the move");
}

void Autopilot::play(const std::string& button) {
    waitUntilReady();
    press(button);
    settle();
}

// Errands

void Autopilot::driveUntil(const std::function<bool()>& done, const std::function<void()>& next) {
    // `done` is asked before the first move, so an errand that is already complete presses
    // nothing. A round that just answers a crash counts towards the limit too.
    for (int moves = 0; !hasEnded() && !done(); ++moves) {
        if (moves == kMostMoves) throw DriverError("the autopilot does not arrive");
        waitUntilReady();
        // The race can end during the wait, and then there is no turn left to use.
        if (hasEnded()) return;
        // `settle` returns as soon as the car has crashed, which may be before the panel is open.
        // The next round then waits for the panel, skips the move and answers the crash below.
        if (!car().IsCrashPanelActive) next();
        settle();
        if (car().IsCrashPanelActive) answerCrash();
    }
}

void Autopilot::race() {
    game_.use();
    // A lap number of 0 means a time trial, which is complete when the number changes. Started in
    // a race proper, the condition stays false and the loop runs until the race has ended.
    const bool inTrial = app().DS_Lap == 0;
    driveUntil([&] { return inTrial && app().DS_Lap != 0; }, [this] { makeRaceMove(); });
}

void Autopilot::raceMoves(int count) {
    driveUntil([&] { return count <= 0; },
               [&] {
                   makeRaceMove();
                   --count;
               });
}

void Autopilot::driveToLine() {
    metGoal_ = false;
    // Reaching the pit box sets `metGoal_` too, so the errand must also be a lap for the goal to
    // have been the line.
    driveUntil([this] { return metGoal_ && errand_ == Errand::Lap; }, [this] { makeRaceMove(); });
}

// Does not settle after the move, so that the caller can let other racers move meanwhile. After a
// crash is answered, it may still return false until the car is ready again.
bool Autopilot::tryRaceMove() {
    if (car().IsCrashPanelActive) answerCrash();
    if (hasEnded() || !isReady()) return false;
    makeRaceMove();
    return true;
}

void Autopilot::driveTo(Vec3 position, bool stop) {
    metGoal_ = false;
    // A route left from another errand could still hold, and would lead somewhere else.
    route_.clear();
    driveUntil([this] { return metGoal_; },
               [&] {
                   if (!routeHolds()) {
                       RouteRequest wanted = request();
                       wanted.goalCell = planner().cellAt(position);
                       wanted.stopsOnGoal = stop;
                       if (wanted.goalCell == kNoCell || !planTo(Errand::Cell, wanted))
                           throw DriverError("no route to that cell");
                   }
                   makeNextMove();
               });
    route_.clear();
}

void Autopilot::driveToPit() {
    route_.clear();
    driveUntil([this] { return car().PitStopView; },
               [this] {
                   // When no route leads to the box from here, the car drives on along a lap. The
                   // errand is then not Pit, so the pit is tried again before each further move.
                   const bool onCourse = errand_ == Errand::Pit && routeHolds();
                   if (!onCourse && !planPitStop() && !planLap()) throw DriverError("no route to the pit");
                   makeNextMove();
               });
}

void Autopilot::servicePit() {
    game_.pressWhenReady("Refuel");
    if (car().CrashCount > 0) game_.press("Repair motor");
    if (!RaceCar::ins()->hasWrongTyres()) return;
    // The weather is numbered from 1: number 2 takes index 1, the cloud tyres. A number outside 1
    // to 3 throws std::out_of_range.
    game_.press(std::array{"Rain tyres", "Cloud tyres", "Sun tyres"}.at(RaceDisplay::ins()->WeatherNo() - 1));
}

void Autopilot::leavePit() {
    waitUntilReady();
    game_.press("Drive");
    settle();
}

void Autopilot::crashIntoCurb() {
    for (int moves = 0; !car().IsCrashPanelActive && !hasEnded(); ++moves) {
        if (moves == kMostMoves) throw DriverError("the car finds no curb");
        waitUntilReady();
        const RouteRequest now = request();
        // A move that the planner refuses in the present gear is taken for a crash. Lane shifts
        // are passed over; when neither a turn nor going straight is refused, the car drives on
        // with "F".
        const auto crashes = [&](const MoveButton& move) {
            return move.kind != MoveKind::LaneShift && !planner().tryMove(now.start, move, now.start.gear, now);
        };
        const auto fatal = std::ranges::find_if(kMoveButtons, crashes);
        play(fatal == kMoveButtons.end() ? "F" : std::string(fatal->name));
    }
}

bool Autopilot::crashInTurn() {
    waitUntilReady();
    if (hasEnded() || car().IsCrashPanelActive) return false;
    const RouteRequest now = request();
    // The gear as it is set now, which may already differ from the gear at the start of the turn
    // in `now.start`.
    const int gear = car().Gear_Multiplyer;
    const auto crashes = [&](const MoveButton& move) {
        return move.kind == MoveKind::Turn && !planner().tryMove(now.start, move, gear, now);
    };
    const auto fatal = std::ranges::find_if(kMoveButtons, crashes);
    if (fatal == kMoveButtons.end()) return false;
    press(std::string(fatal->name));
    settle();
    return car().IsCrashPanelActive;
}

bool Autopilot::driveIntoPitLane() {
    bool byLaneShift = false;
    route_.clear();
    driveUntil([this] { return isInPitLane(); },
               [&] {
                   // A lane shift is looked for before each move and takes precedence over a pit
                   // route in hand. The one-move route is used up at once by `makeNextMove`, so
                   // the errand and conditions stored for the old route do not matter.
                   if (const std::optional<PlannedMove> shift = laneShiftIntoPitLane()) {
                       byLaneShift = true;
                       route_ = {*shift};
                   } else if (!(errand_ == Errand::Pit && routeHolds()) && !planPitStop()) {
                       throw DriverError("no route to the pit");
                   }
                   makeNextMove();
               });
    route_.clear();
    return byLaneShift;
}

/// In the gear of the turn's start, or one either side of it, as the gear box allows.
std::optional<PlannedMove> Autopilot::laneShiftIntoPitLane() {
    const RouteRequest now = request();
    for (const MoveButton& move : kMoveButtons) {
        if (move.kind != MoveKind::LaneShift) continue;
        // From gear 3 this tries 2, 3 and 4; from gear 1 just 1 and 2. The first shift that ends
        // in the pit lane wins, so lower gears have precedence.
        for (int gear = std::max(now.start.gear - 1, 1); gear <= std::min(now.start.gear + 1, now.topGear); ++gear) {
            const bool shifts = gear != car().Gear_Multiplyer;
            // Staying in the gear now set needs no press and is possible even with locked gears.
            // Whether a change counts as a shift up is judged against the gear at the start of the
            // turn.
            if ((shifts && now.gearsLocked) || (gear > now.start.gear && now.upShiftHeld)) continue;
            std::optional<PlannedMove> shift = planner().tryMove(now.start, move, gear, now);
            if (shift && planner().isPitLane(shift->to.cell)) return shift;
        }
    }
    return std::nullopt;
}

bool Autopilot::isInPitLane() {
    const int cell = carCell();
    return cell != kNoCell && planner().isPitLane(cell);
}

int Autopilot::carCell() {
    const CarCore& driven = car();
    return planner().cellAt((driven.CurruntPolygon ? *driven.CurruntPolygon : driven.object()).position());
}

// Plans a route for each of the three headings, starting in gear 1 with shifting up held, and
// picks the one with the fewest moves. A tie goes to the earlier answer: with 9, 7 and 7 moves it
// turns left. If no heading has a route, it goes straight on.
void Autopilot::answerCrash() {
    RouteRequest wanted = request();
    wanted.start.gear = 1;
    wanted.upShiftHeld = true;
    const float yaw = car().Rotate_Angle;
    CrashAnswer best = kCrashAnswers[0];
    std::size_t fewestMoves = kMostMoves;
    for (const CrashAnswer& answer : kCrashAnswers) {
        wanted.start.heading = headingIndex(yaw + answer.turn);
        const std::optional<Route> route = planner().plan(wanted);
        if (!route || route->size() >= fewestMoves) continue;
        best = answer;
        fewestMoves = route->size();
    }
    if (usesKeys(options_, car())) {
        game_.tap(best.key);
    } else {
        game_.pressWhenReady(best.button);
    }
    // The route began from the heading before the crash. `metGoal_` was set when the move was
    // pressed, and a move that crashed has not reached its goal.
    route_.clear();
    metGoal_ = false;
}

// Planning

void Autopilot::makeRaceMove() {
    if (car().PitStopView) {
        servicePit();
        game_.press("Drive");
        return;
    }
    if (!routeHolds()) {
        // The lap comes first because `needsFuel` measures the route in hand. If the pit cannot be
        // reached, `planPitStop` leaves that route as it was and the car drives the lap.
        if (!planLap()) throw DriverError("no route to the line");
        if (needsFuel()) planPitStop();
    }
    makeNextMove();
}

/// The route in hand leads over this lap and the next.
bool Autopilot::needsFuel() {
    const Ref<RaceCar> racer = RaceCar::ins();
    if (!options_.stopsForFuel || !racer || racer->IsTimeTrial) return false;
    const int crossingsLeft = app().maxLaps - racer->MyCurrentLap;
    // For a route of 20 moves with two crossings left, 22 moves of fuel are enough; with three
    // left it takes 28, since the car must still get into the pit later. With one crossing left it
    // no longer stops.
    const auto needed = std::ssize(route_) + kFuelReserve + (crossingsLeft > 2 ? kPitDetour : 0);
    return crossingsLeft > 1 && racer->Allowed_Move_Count < static_cast<float>(needed);
}

bool Autopilot::planLap() {
    RouteRequest wanted = request();
    // Looks two crossings ahead for the sake of the fuel estimate, though `makeNextMove` drops the
    // route at the first one.
    wanted.crossings = 2;
    return planTo(Errand::Lap, wanted);
}

bool Autopilot::planPitStop() {
    const Ref<Object> box = findWithTag("garage");
    if (!box) return false;
    RouteRequest wanted = request();
    wanted.goalCell = planner().cellAt(box->position());
    wanted.stopsOnGoal = wanted.usesPitLane = true;
    return planTo(Errand::Pit, wanted);
}

// On failure the route, its conditions and its errand stay untouched, which lets callers try one
// plan and keep another.
bool Autopilot::planTo(Errand errand, const RouteRequest& request) {
    std::optional<Route> route = planner().plan(request);
    if (!route && !request.takenCells.empty()) {
        // Boxed in by other cars, a driver can only take the crash.
        RouteRequest reckless = request;
        reckless.takenCells.clear();
        route = planner().plan(reckless);
    }
    if (!route) return false;
    route_ = std::move(*route);
    // Keeps the request with its taken cells even if the route ignores them. `routeHolds` checks
    // against the rivals' present cells, so a route through other cars is reconsidered before each
    // later move.
    planned_ = request;
    errand_ = errand;
    return true;
}

bool Autopilot::routeHolds() {
    if (route_.empty()) return false;
    const RouteRequest now = request();
    const PlannedMove& next = route_.front();
    // The car must be exactly where the next move begins, in cell, heading and gear. A change of
    // tyres or a crash can alter what the motor allows, so the top gear and crash count must match
    // as well. Rivals keep moving, so just the next cell is checked for them.
    return next.from == now.start && now.topGear == planned_.topGear && now.crashCount == planned_.crashCount &&
           !std::ranges::count(now.takenCells, next.to.cell);
}

// Needs a route in hand, so callers either check `routeHolds` or have just planned. The move is
// copied because erasing the front would invalidate a reference to it.
void Autopilot::makeNextMove() {
    const PlannedMove move = route_.front();
    route_.erase(route_.begin());
    metGoal_ = move.goalsMet > 0;
    // Each lap is planned afresh, with the fuel in mind.
    if (metGoal_) route_.clear();

    // Two presses cover the widest change: with gear 4 set in a turn that began in 3, a move in
    // gear 2 takes two downward ones. If the car does not take a press, the loop still ends, and
    // the move is made in the gear reached.
    for (int presses = 0; presses < 2 && car().Gear_Multiplyer != move.gear; ++presses) {
        press(move.gear > car().Gear_Multiplyer ? "S" : "B");
    }
    if (!hasEnded()) press(std::string(move.button->name));
}

RouteRequest Autopilot::request() {
    const CarCore& driven = car();
    const Ref<RaceCar> racer = RaceCar::ins();
    const int cell = carCell();
    if (cell == kNoCell) throw DriverError("the car is off the track");
    // Outside the pit lane a turn is planned from the gear it began in, because presses of "S" and
    // "B" change `Gear_Multiplyer` before the move is made.
    const int gear = planner().isPitLane(cell) ? driven.Gear_Multiplyer : driven.CG;
    // The pit exit opens a second into a time trial, before the car can reach it.
    const bool leavesForTrial = racer && racer->IsTimeTrial && racer->MyCurrentLap == 0;
    const Ref<Object> block = leavesForTrial ? Ref<Object>() : findObject("Block_Pit/pit_collider");
    const bool limited = racer && racer->hasWrongTyres();
    // Reverse is reduced to one value, so that the start compares equal to the one stored in a
    // planned move.
    return {.start = {cell, headingIndex(driven.Rotate_Angle), isReverse(gear) ? kReverseGear : gear},
            .closedCell = block ? planner().cellAt(block->position()) : kNoCell,
            .topGear = std::min(options_.topGear, limited ? kTopGearOnWrongTyres : kTopGear),
            .crashCount = driven.CrashCount,
            .gearsLocked = driven.MoveCounter == 0,
            .upShiftHeld = racer && racer->CheckSpeederAfterCrash,
            .takenCells = takenCells()};
}

std::vector<int> Autopilot::takenCells() {
    std::vector<int> taken;
    for (const Ref<Object>& rival : findAllWithTag("robo")) {
        const Ref<BotController> bot = rival->find<BotController>();
        taken.push_back(planner().cellAt(bot && bot->currentNode ? bot->currentNode->Position : rival->position()));
    }
    return taken;
}

const RoutePlanner& Autopilot::planner() {
    const Ref<CarCore> driven = car();
    // A new car means new cells. The planner is replaced in place, so a reference from an earlier
    // call must not be kept across a change of scene.
    if (mappedCar_ != driven) planner_.emplace(options_.avoid);
    mappedCar_ = driven;
    return *planner_;
}

}  // namespace vx
