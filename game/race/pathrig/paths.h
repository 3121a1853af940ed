// The shapes of the moves. A rig's waypoints stand on the cells around the car; a path is a list of their names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/track_laps.h"
#include "engine/core/math.h"

namespace vx {

inline constexpr int kReverseGear = 0;
inline constexpr int kTopGear = trackLaps::kTopGear;
/// The lesson cars' second reverse, one above the top gear.
inline constexpr int kHighReverseGear = 6;

/// The waypoints that the path crosses, in driving order and without `WP_0`. "F", "L", "LF", "R" and "RF" exist in
/// gears 1 to 5, "Rear_F", "Rear_L" and "Rear_R" in reverse; any other pairing gives none.
std::vector<std::string> pathWaypoints(std::string_view path, int gear);

struct WaypointPlace {
    std::string name;
    /// Its place in `PathDetector::Points`.
    int slot = 0;
    /// From the car's cell in cell pitches, with the car looking along +z.
    Vec3 offset = kZero;
};

/// All 27 waypoints of a rig, `WP_0` first.
const std::vector<WaypointPlace>& rigWaypoints();
/// None for a name that no waypoint bears.
const WaypointPlace* findWaypoint(std::string_view name);

/// A cell that a car may stand on.
bool isTrackCellTag(std::string_view tag);

}  // namespace vx
