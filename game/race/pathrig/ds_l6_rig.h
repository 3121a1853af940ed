// The rig of driving-school levels 6 to 8.
#pragma once

#include "game/race/pathrig/dashboard_button.h"
#include "game/race/pathrig/path_follow.h"
#include "game/race/pathrig/waypoint_trigger.h"

namespace vx {

class DS_L6_PathDetector final : public PathDetector {
public:
    DS_L6_PathDetector() : PathDetector(6) {}
};

// A type of its own that leaves the base's behaviour unchanged.
class DS_L6_WP_Detector final : public WaypointTrigger {};

class DS_L6_CarPathFollow final : public PathFollow {
public:
    // Only the top speed is set; the other settings keep their defaults.
    DS_L6_CarPathFollow() : PathFollow({.topSpeed = 5}) {}
};

// Pressing and releasing are inherited, so `Button_Name` alone sets the command.
class DS_L6_ButtonCall final : public DashboardButton {};

}  // namespace vx
