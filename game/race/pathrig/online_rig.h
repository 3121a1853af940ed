// The rigs of the online races. The heats and the ticket rooms share every rule.
#pragma once

#include "game/race/online/race_room.h"
#include "game/race/pathrig/dashboard_button.h"
#include "game/race/pathrig/path_follow.h"
#include "game/race/pathrig/waypoint_trigger.h"

namespace vx {

class Ryn_PathDetector final : public PathDetector {
public:
    Ryn_PathDetector() : PathDetector(6) {}
};

class Ryn_WP_Detector final : public WaypointTrigger {};

/// Rests until the racer list has arrived.
class Ryn_CarPathFollow final : public PathFollow {
public:
    Ryn_CarPathFollow() : PathFollow({.topSpeed = trackLaps::kRoomGlideTopSpeed}) {}

private:
    void onUpdate() override {
        if (RaceRoom::self()->isReady) PathFollow::onUpdate();
    }
};

class Ryn_ButtonCall final : public DashboardButton {};

using TR_PathDetector = Ryn_PathDetector;
using TR_WP_Detector = Ryn_WP_Detector;
using TR_CarPathFollow = Ryn_CarPathFollow;
using TR_ButtonCall = Ryn_ButtonCall;

}  // namespace vx
