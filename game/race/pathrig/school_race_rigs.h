// The rigs of driving-school levels 3 to 5, which share every rule. Their glide has no top speed.
#pragma once

#include "game/race/pathrig/dashboard_button.h"
#include "game/race/pathrig/path_follow.h"
#include "game/race/pathrig/waypoint_trigger.h"

namespace vx {

class DS_L3_PathDetector final : public PathDetector {
public:
    DS_L3_PathDetector() : PathDetector(6) {}
};

class DS_L3_WP_Detector final : public WaypointTrigger {};

class DS_L3_CarPathFollow final : public PathFollow {
public:
    DS_L3_CarPathFollow() : PathFollow({}) {}
};

class DS_L3_ButtonCall final : public DashboardButton {};

using DS_L5_PathDetector = DS_L3_PathDetector;
using DS_L5_WP_Detector = DS_L3_WP_Detector;
using DS_L5_CarPathFollow = DS_L3_CarPathFollow;
using DS_L5_ButtonCall = DS_L3_ButtonCall;

}  // namespace vx
