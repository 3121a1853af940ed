/*
 * Delays the car's start after a move is chosen, and ends the game when a robot is touched.
 */
#include "game/race/pathrig/first_tutorial_rig.h"

#include "engine/physics/collider.h"
#include "game/race/car/car_core.h"
#include "game/race/control/race_display.h"

namespace vx {
namespace {

constexpr float kStartDelay = 0.5f;

}  // namespace

void Path_Detector::Assign_Path(const std::string& ButtonName, int Gear_No) {
    LessonDetector::Assign_Path(ButtonName, Gear_No);
    if (!isReverse(Gear_No)) return;
    if (const Ref<Object> rear = lastWaypoint(ButtonName, Gear_No)) start(Check_Target(rear));
}

void Path_Detector::MoveToTarget() {
    logInfo("```````````");
    start(Check());
}

Routine Path_Detector::Check() {
    // Counts the starts still pending, as several may overlap; each takes back only its own.
    ++waiting_;
    co_await seconds(kStartDelay);
    --waiting_;
    CarCore::ins()->Move_Car();
}

Routine Path_Detector::Check_Target(Ref<Object> Target) {
    co_await Check();
    // Switched off only after the car has been told to move. The routine holds its own reference
    // to the target across the wait.
    Target->get<Collider>().setEnabled(false);
}

void wp_reset::onTriggerEnter(Object& other) {
    if (other.tag == "robo") RaceDisplay::ins()->EndGame_UI("Crashed into Robot");
}

}  // namespace vx
