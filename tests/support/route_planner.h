// Finds the shortest sequence of moves over the cells of the current scene, by a search over cell, heading and gear.
// It reads the track as a car would meet it, through the colliders, so it serves every track.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/object.h"
#include "game/race/car/gear_box.h"
#include "game/race/car/moves.h"

namespace vx {

inline constexpr int kNoCell = -1;

/// A car between two moves. The heading counts sixths of a circle.
struct Standing {
    int cell = kNoCell;
    int heading = 0;
    int gear = 1;

    bool operator==(const Standing&) const = default;
};

struct PlannedMove {
    Standing from;
    const MoveButton* button = nullptr;
    /// The gear to make it in.
    int gear = 1;
    Standing to;
    /// How often the goal has been met once it is made.
    int goalsMet = 0;
};

using Route = std::vector<PlannedMove>;

struct RouteRequest {
    Standing start;
    /// With no cell, the goal is to cross the finish line `crossings` times.
    int goalCell = kNoCell;
    int crossings = 1;
    /// The last move must end on the goal cell, and not merely pass it.
    bool stopsOnGoal = false;
    bool usesPitLane = false;
    /// Barred for now, as the pit exit is until the car has entered the pit lane.
    int closedCell = kNoCell;

    int topGear = kTopGear;
    int crashCount = 0;
    /// What the first move may not do.
    bool gearsLocked = false;
    bool upShiftHeld = false;
    std::vector<int> takenCells;
};

class RoutePlanner {
public:
    /// Cells that `avoid` accepts are treated as curbs.
    explicit RoutePlanner(const std::function<bool(const Object& cell)>& avoid = {});

    int cellAt(Vec3 position) const;
    Vec3 positionOf(int cell) const { return cells_[cell].position; }
    bool isPitLane(int cell) const { return cells_[cell].slow; }

    /// The route leaves the car able to slow down after its last move. None when there is no such route.
    std::optional<Route> plan(const RouteRequest& request) const;
    /// Where a move from there ends; none when it meets a curb or crosses the line backwards.
    std::optional<PlannedMove> tryMove(const Standing& from, const MoveButton& button, int gear,
                                       const RouteRequest& request) const;

private:
    struct Cell {
        Ref<Object> object;
        Vec3 position = kZero;
        std::array<int, 6> neighbours{};
        /// For each neighbour: 1 when the step crosses the line, -1 when it does so backwards.
        std::array<int, 6> line{};
        bool blocked = false;
        bool pitEntry = false;
        bool slow = false;
    };

    void link(int index);
    std::vector<PlannedMove> movesFrom(const Standing& from, bool first, const RouteRequest& request) const;

    std::vector<Cell> cells_;
};

int headingIndex(float yaw);

}  // namespace vx
