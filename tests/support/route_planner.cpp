/*
 * Turns the tagged cells of the scene into a graph with six neighbours a cell and searches it
 * breadth first. The constructor collects the cells and links them through the colliders. After
 * that, plan() takes one standing after another, movesFrom() offers the moves that the rules allow
 * there, and tryMove() walks each move cell by cell. Cells are known by their index in cells_, so
 * their order must not change once they are linked.
 */
#include "tests/support/route_planner.h"

#include <algorithm>
#include <deque>

#include "engine/scene/scene.h"
#include "game/track/lattice.h"
#include "game/track/layers.h"

namespace vx {
namespace {

constexpr int kHeadings = 6;
// One more than the top gear, so that a gear can serve as an index in the table of plan().
constexpr int kGears = kTopGear + 1;

// Adding a full circle first keeps the result from being negative: turned(0, -1) is 5.
int turned(int heading, int sixths) { return (heading + sixths + kHeadings) % kHeadings; }

bool touches(Vec3 position, float radius, std::string_view tag) {
    return std::ranges::any_of(overlapSphere(position, radius), [&](const Ref<Object>& o) { return o->tag == tag; });
}

}  // namespace

// The remainder turns a yaw that rounds to six sixths back into heading 0.
int headingIndex(float yaw) { return roundToInt(wrapAngle(yaw) / kTurnAngle) % kHeadings; }

RoutePlanner::RoutePlanner(const std::function<bool(const Object& cell)>& avoid) {
    for (const char* tag : {"wp", "goline", "pit_r"}) {
        for (const Ref<Object>& object : findAllWithTag(tag)) {
            const Vec3 position = object->position();
            cells_.push_back({.object = object,
                              .position = position,
                              .blocked = avoid && avoid(*object),
                              .pitEntry = object->tag == "pit_r",
                              .slow = object->name == "gEntry"});
        }
    }
    // Needs the complete list, because neighbours are looked up in cells_.
    for (int index = 0; index < std::ssize(cells_); ++index) link(index);
}

int RoutePlanner::cellAt(Vec3 position) const {
    // The sphere may also meet objects that were not collected; these are passed over.
    for (const Ref<Object>& object : overlapSphere(position, kWaypointRadius, kCellLayer)) {
        const Object* wanted = object.get();
        const auto found = std::ranges::find_if(cells_, [&](const Cell& cell) { return cell.object == wanted; });
        if (found != cells_.end()) return static_cast<int>(found - cells_.begin());
    }
    return kNoCell;
}

void RoutePlanner::link(int index) {
    Cell& cell = cells_[index];
    for (int heading = 0; heading < kHeadings; ++heading) {
        const Vec3 step = headingVector(static_cast<float>(heading) * kTurnAngle) * kRaceCellPitch;
        cell.neighbours[heading] = cellAt(cell.position + step);
        // A step over the line is forward only when the cell it leaves touches an "allowlap"
        // object. Steps that do not meet the line keep 0.
        if (raycast({cell.position, glm::normalize(step)}, kRaceCellPitch, kLapLineLayer).object) {
            cell.line[heading] = touches(cell.position, kCarRadius, "allowlap") ? 1 : -1;
        }
    }
}

std::optional<PlannedMove> RoutePlanner::tryMove(const Standing& from, const MoveButton& button, int gear,
                                                 const RouteRequest& request) const {
    const bool reverse = gear == kReverseGear;
    // In reverse the side is mirrored here and each step goes the opposite way, three sixths on.
    // From heading 0 with side 1, a turn ends at heading 5 and the car moves along 2.
    const int side = reverse ? -button.side : button.side;
    PlannedMove move{.from = from, .button = &button, .gear = gear, .to = {from.cell, from.heading, gear}};
    if (button.kind == MoveKind::Turn) move.to.heading = turned(from.heading, side);

    // Takes as many steps as the gear, but at least one. Only the first goes to the side: in gear
    // 3 from heading 5 with side 1, a turn steps along 0, 0, 0 and a lane shift along 0, 5, 5.
    for (int step = 0; step < gear || step == 0; ++step) {
        const int way = turned(step == 0 ? from.heading + side : move.to.heading, reverse ? 3 : 0);
        const Cell& here = cells_[move.to.cell];
        move.to.cell = here.neighbours[way];
        if (move.to.cell == kNoCell || here.line[way] < 0) return {};
        const Cell& next = cells_[move.to.cell];
        if (next.blocked || move.to.cell == request.closedCell) return {};
        if (next.pitEntry && !request.usesPitLane && move.to.cell != request.goalCell) return {};
        // The way to the box must not lead round the track.
        if (request.usesPitLane && here.line[way] > 0) return {};
        // Changes the gear that the car is left with, not the number of steps in this move.
        if (next.slow && !reverse) move.to.gear = 1;
        if (request.goalCell == kNoCell) move.goalsMet += here.line[way];
        // When the car has to stop on the goal, only the last step counts: in gear 3 that is step
        // 2.
        if (move.to.cell == request.goalCell && (!request.stopsOnGoal || step + 1 >= gear)) ++move.goalsMet;
    }
    return move;
}

std::vector<PlannedMove> RoutePlanner::movesFrom(const Standing& from, bool first, const RouteRequest& request) const {
    std::vector<PlannedMove> moves;
    for (const int change : {1, 0, -1}) {
        const int gear = from.gear + change;
        // The request's top gear limits shifting up only, so a car that is already above it may
        // keep its gear.
        if (gear < kReverseGear || (change > 0 && gear > request.topGear)) continue;
        if (change != 0 && (cells_[from.cell].slow || (first && request.gearsLocked))) continue;
        // A held upshift still lets the car out of reverse.
        if (change > 0 && first && request.upShiftHeld && from.gear != kReverseGear) continue;

        for (const MoveButton& button : kMoveButtons) {
            if (button.kind == MoveKind::Turn && change != 0) continue;
            if (button.kind == MoveKind::LaneShift && !laneShiftAllowed(request.crashCount, change)) continue;
            const std::optional<PlannedMove> move = tryMove(from, button, gear, request);
            // Taken cells matter for the first move alone, and only where it ends; driving through
            // them is allowed.
            if (move && !(first && std::ranges::count(request.takenCells, move->to.cell))) moves.push_back(*move);
        }
    }
    return moves;
}

// A search state is a standing plus the goals met so far, so the same cell may be visited again
// after a crossing. The search succeeds once all goals are met and the gear is 1 or lower.
std::optional<Route> RoutePlanner::plan(const RouteRequest& request) const {
    struct Visit {
        PlannedMove move;
        int before;
    };
    const int goals = request.crossings;
    std::vector<char> seen(cells_.size() * kHeadings * kGears * (goals + 1));
    std::vector<Visit> visits{{{.to = request.start}, -1}};

    // Moves after the goal cost nothing, so they go to the front: they only prove that the car can slow down.
    for (std::deque<int> open{0}; !open.empty();) {
        const int index = open.front();
        open.pop_front();
        // A copy, because push_back below may move the elements of visits.
        const PlannedMove last = visits[index].move;
        if (last.goalsMet == goals && last.to.gear <= 1) {
            Route route;
            for (int at = index; at > 0; at = visits[at].before) {
                // Drops the moves that began after the goal was met. If the goals met run 0, 1, 1
                // along the chain with one goal wanted, the move that reaches the first 1 stays
                // and the slowing move after it goes.
                if (visits[visits[at].before].move.goalsMet < goals) route.insert(route.begin(), visits[at].move);
            }
            return route;
        }
        for (PlannedMove& move : movesFrom(last.to, index == 0, request)) {
            // Capped at the goal, which also keeps the index into seen within its bounds.
            move.goalsMet = std::min(goals, move.goalsMet + last.goalsMet);
            const int place = (move.to.cell * kHeadings + move.to.heading) * kGears + move.to.gear;
            if (std::exchange(seen[place * (goals + 1) + move.goalsMet], 1)) continue;
            // The size before push_back is the index that the new visit is about to get.
            open.insert(last.goalsMet == goals ? open.begin() : open.end(), static_cast<int>(visits.size()));
            visits.push_back({move, index});
        }
    }
    return {};
}

}  // namespace vx
