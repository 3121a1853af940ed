/*
 * Moves a robot by button: `Test_BTN` picks a path, `Assign_Path` loads its waypoints and starts
 * probing them, and `waiting` releases the glide that the fixed update carries out. On arrival
 * `endMove` turns the robot and the rig together, and `ResetPos` puts both on the destination
 * point. `IsHit`, set by the waypoints' detectors, blocks the next release until `ResetPos` clears
 * it.
 */
#include "game/race/bots/prototype_robot.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "game/app/scenes.h"
#include "game/race/car/moves.h"

namespace vx {
namespace {

constexpr std::array kPathOfButton{"R", "RF", "F", "LF", "L"};
constexpr std::array kPathOfDistance{"R", "RF", "L", "LF", "L"};
constexpr int kLeaveButton = 10;

}  // namespace

void AiController::PathSelection() {
    // On an empty list this is 0, so emptiness is tested before the index is used. Distances 3, 1,
    // 2 give index 1, which is "RF".
    const auto nearest = std::ranges::min_element(DistanceFromNode) - DistanceFromNode.begin();
    if (!DistanceFromNode.empty() && nearest < std::ssize(kPathOfDistance)) PathName = kPathOfDistance[nearest];
}

void AiController::Test_BTN(int Btn) {
    if (Btn == kLeaveButton) return runtime().requestScene(scenes::kLevel4);
    if (Btn < 0 || Btn >= std::ssize(kPathOfButton)) return;
    const std::string_view path = kPathOfButton[Btn];
    Assign_Path(path);
    start(waiting(path == "R" || path == "L"));
}

void AiController::Assign_Path(std::string_view path) {
    if (path == "F") PathPoints = {WP_F_1, WP_F_2};
    if (path == "R") PathPoints = {WP_R_1, WP_R_2};
    if (path == "RF") PathPoints = {WP_R_1, WP_RF_1};
    if (path == "L") PathPoints = {WP_L_1, WP_L_2};
    if (path == "LF") PathPoints = {WP_L_1, WP_LF_1};
    // Only the plain turns change the heading. The angle adds up over the moves and is applied
    // when the glide ends.
    Rotate_Angle += path == "R" ? kTurnAngle : path == "L" ? -kTurnAngle : 0;
    // In gear 1 the second waypoint is out of reach; the null ends the probing after the first.
    if (Robo_Gear_No == 1) PathPoints[1] = nullptr;
    start(checkPathPoints());
}

Routine AiController::checkPathPoints() {
    // Copied because the routine pauses between points, and another button press may replace
    // `PathPoints` meanwhile.
    const auto points = PathPoints;
    for (const Ref<Object>& point : points) {
        if (!point) break;
        co_await seconds(0.01f);
        // The collider is on only briefly, long enough to report a touch through `onTriggerEnter`;
        // the detector then turns it off.
        point->get<Collider>().setEnabled(true);
        point->get<Ai_WP_Detector>().wait_Deactive();
    }
}

Routine AiController::waiting(bool CanRotate) {
    if (IsHit) co_return;
    if (CanRotate) co_await seconds(0.75f);
    Start_Move = true;
}

/// In any gear the robot glides to the first point alone; the others are only probed.
void AiController::onFixedUpdate() {
    if (!Start_Move) return;
    const Vec3 goal = PathPoints[0]->position();
    if (samePosition(Robot->position(), goal)) return endMove();
    Robot->setPosition(moveTowards(Robot->position(), goal, Speed * kFixedStepTime));
}

void AiController::endMove() {
    Start_Move = false;
    Robot->setAngles({0, Rotate_Angle, 0});
    object().setAngles({0, Rotate_Angle, 0}).setPosition(Robot->position());
    start(ResetPos());
}

Routine AiController::ResetPos() {
    IsHit = false;
    co_await seconds(0.1f);
    // Read once before anything is moved, so that the robot and the rig end on the same spot.
    const Vec3 place = DestinationPoint->position();
    Robot->setPosition(place);
    object().setPosition(place);
}

void Ai_WP_Detector::wait_Deactive() {
    if (!Is_WP_0) after(0.1f, [this] { object().get<Collider>().setEnabled(false); });
}

void Ai_WP_Detector::onTriggerEnter(Object& other) {
    if (other.tag == "Player" || other.tag == "boundry") object().parent()->get<AiController>().IsHit = true;
}

}  // namespace vx
