// The rig of the lessons and tutorials. Unlike that of the races it decides a move before the car sets off: a curb cuts
// the path short and is a crash at once. It can also mark the cell on which the next move will end.
#pragma once

#include "contract/school_pace.h"
#include "game/race/pathrig/dashboard_button.h"
#include "game/race/pathrig/path_follow.h"
#include "game/race/pathrig/waypoint_trigger.h"

namespace vx {

class LessonDetector : public PathDetector {
public:
    /// The marker, which may be missing.
    Ref<Object> Destination_Pointer;

    void Assign_Path(const std::string& ButtonName, int Gear_No) override;
    /// A waypoint has met a track cell, or a curb.
    void WP_Hit();
    void Boundary_Hit(const Object& waypoint);

    /// After `Timer` seconds, and once the car has come to rest, shows the marker where that path ends. Only in the
    /// first lap of level 1.
    void Move_Destination_Effect(std::string_view Path_Name, int Gear_Index, float Timer = 0.5f);
    void DeactiveDest();
    /// None for a path that does not exist in that gear.
    Ref<Object> lastWaypoint(std::string_view path, int gear) const;

protected:
    /// `countsStraights`: every path "F" goes into the statistics.
    explicit LessonDetector(bool countsStraights = false) : PathDetector(7), countsStraights_(countsStraights) {}

private:
    void onStart() override;
    Routine MoveWait(std::string PathName, int GearIndex, float timer);

    const bool countsStraights_;
    /// The path laid last has met a curb.
    bool cut_ = false;
    TaskHandle marking_;
};

class LessonTrigger : public WaypointTrigger {
private:
    void Hit_WP(bool IsValid) override;
};

class LessonFollower : public PathFollow {
public:
    LessonFollower()
        : PathFollow(
              {.gearsPerUnit = schoolPace::kLessonGearsPerGlideUnit, .snapsToStart = true, .reportsNode = false}) {}
};

struct LessonButtonRules {
    /// "TV" goes to `Steering_Btn_Call` like every other name, and not straight to `TopViewButton`.
    bool viewIsCommand = false;
    /// The pointer's release restores the buttons' look even while the car glides.
    bool releaseRestoresLook = true;
};

class LessonButton : public DashboardButton {
protected:
    explicit LessonButton(LessonButtonRules rules = {}) : rules_(rules) {}

    void press(CarCore& car) override;

private:
    void release(CarCore& car) override;
    void endTouch(CarCore& car) override;

    const LessonButtonRules rules_;
};

}  // namespace vx
