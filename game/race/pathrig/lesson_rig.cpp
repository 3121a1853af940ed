/*
 * Judges a lesson's path ahead of the drive. A waypoint passes its verdict to the detector on its
 * parent object: a track cell marks the move valid and sets the car going, while a curb shortens
 * the path and tells the car so. Both outcomes share `cut_`, which stays up until the next path is
 * laid, so good verdicts that come after a curb are ignored. The destination marker runs beside
 * this as a single task.
 */
#include "game/race/pathrig/lesson_rig.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "game/app/comunication.h"
#include "game/race/car/lesson_car.h"

namespace vx {

void LessonDetector::onStart() {
    if (rulesOf(app().sceneMode()).teachesMoves && app().DS_Lap == 2) DeactiveDest();
}

void LessonDetector::Assign_Path(const std::string& ButtonName, int Gear_No) {
    cut_ = false;
    PathDetector::Assign_Path(ButtonName, Gear_No);
    if (countsStraights_ && ButtonName == "F") app().gameStats.AddDrivingStraight(app().DS_Lap);
}

void LessonDetector::WP_Hit() {
    if (cut_) return;
    LessonCar::ins()->IsValidMove = true;
    MoveToTarget();
}

void LessonDetector::Boundary_Hit(const Object& waypoint) {
    // Clears the struck waypoint and all behind it. With `WP_F_1` to `WP_F_3` in slots 1 to 3, a
    // curb under `WP_F_2` empties slots 2 and 3. A waypoint that was cleared before is not found,
    // and nothing changes.
    for (auto slot = std::ranges::find(Points, &waypoint, &Ref<Object>::get); slot != Points.end() && *slot; ++slot) {
        (*slot)->get<Collider>().setEnabled(false);
        *slot = nullptr;
    }
    if (std::exchange(cut_, true)) return;
    LessonCar::ins()->IsValidMove = false;
    LessonCar::ins()->onCurbAhead();
}

Ref<Object> LessonDetector::lastWaypoint(std::string_view path, int gear) const {
    const std::vector<std::string> names = pathWaypoints(path, gear);
    return names.empty() ? nullptr : object().findChild(names.back());
}

void LessonDetector::Move_Destination_Effect(std::string_view Path_Name, int Gear_Index, float Timer) {
    if (!rulesOf(app().sceneMode()).teachesMoves || app().DS_Lap == 2) return;
    marking_.stop();
    // The routine outlives this call, so it gets its own copy of the name instead of the view.
    marking_ = start(MoveWait(std::string(Path_Name), Gear_Index, Timer));
}

Routine LessonDetector::MoveWait(std::string PathName, int GearIndex, float timer) {
    logInfo("Move Wait Calling . . .");
    co_await seconds(timer);
    // Until the move has ended the waypoints still lie around the cell on which it began.
    while (LessonCar::ins()->isMoveUnderWay()) co_await nextFrame();
    if (const Ref<Object> end = lastWaypoint(PathName, GearIndex)) Destination_Pointer->setPosition(end->position());
    Destination_Pointer->setActive(true);
}

void LessonDetector::DeactiveDest() {
    marking_.stop();
    if (Destination_Pointer) Destination_Pointer->setActive(false);
}

void LessonTrigger::Hit_WP(bool IsValid) {
    // Does not take its slot as the base does, since that could put back a waypoint that a curb
    // has cleared.
    object().get<Collider>().setEnabled(false);
    LessonDetector& detector = object().parent()->get<LessonDetector>();
    if (IsValid) {
        detector.WP_Hit();
    } else {
        detector.Boundary_Hit(object());
    }
}

void LessonButton::press(CarCore& car) {
    if (rules_.viewIsCommand) {
        car.Steering_Btn_Call(Button_Name);
    } else {
        DashboardButton::press(car);
    }
}

void LessonButton::release(CarCore& car) {
    if (rules_.releaseRestoresLook) car.Steering_Btn_Normal_Mat();
    car.Steering_Btn_Call("ResetMirror");
}

void LessonButton::endTouch(CarCore& car) {
    car.Steering_Btn_Normal_Mat();
    car.Steering_Btn_Call("ResetMirror");
}

}  // namespace vx
