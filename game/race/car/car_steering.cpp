// Turning, and the car's dealings with its rig.
#include "game/race/car/car_core.h"
#include "game/race/pathrig/path_follow.h"

namespace vx {
namespace {

// A limit that the wheels ease towards: at easing 3, half a second brings them to about 78% of it,
// some 23 degrees.
constexpr float kFullLock = 30;
constexpr float kSteeringEasing = 3;

}  // namespace

// The wheels point to the side that was pressed, while the yaw goes the other way in reverse: a
// left press there turns the car by +60.
void CarCore::steer(const MoveButton& move, int steps) {
    // Backing to the left swings the nose to the right.
    Rotate_Car(move.isLeft() != IsRearGear, steps);
    IsTyerTurning = true;
    IsLeftTyer = move.isLeft();
}

void CarCore::Rotate_Car(bool IsLeft, int steps) {
    const float angle = (IsLeft ? -kTurnAngle : kTurnAngle) * static_cast<float>(steps);
    RotationAngle_WP = Path_Detector_GO->yaw() + angle;
    // Rounding to whole turns keeps leftovers of the easing from adding up: a car resting at 59.3
    // that turns right aims for 120, not 119.3.
    RoundingRotation(object().yaw() + angle, kTurnAngle);
    // The earlier wait must go first, or it would wake during the new turn and end it early.
    turn_.stop();
    turn_ = start(Rotate_Wait());
}

void CarCore::RoundingRotation(float CarRotation, float Round_Multiplyer) {
    Rotate_Angle = roundedYaw(CarRotation, Round_Multiplyer);
}

Routine CarCore::Rotate_Wait() {
    IsRotating = true;
    // If the routine is stopped here, the lines below never run, which is why `finishTurn` repeats
    // them.
    co_await seconds(rules_.turnWait);
    Reset_Tyer_Rotation();
    IsRotating = false;
}

void CarCore::finishTurn() {
    turn_.stop();
    Reset_Tyer_Rotation();
    IsRotating = false;
}

void CarCore::Rotate_Tires(bool IsLeft) {
    Tyer_angle = IsLeft ? -kFullLock : kFullLock;
    const auto ease = [](Object& part, Quat target) {
        part.setLocalRotation(slerp(part.localRotation(), target, kSteeringEasing * deltaTime()));
    };
    ease(*Steering_GO, euler(kSteeringTilt, 0, -Tyer_angle));
    ease(*Tyer_L, euler(0, Tyer_angle, 0));
    ease(*Tyer_R, euler(0, Tyer_angle, 0));
}

void CarCore::Reset_Tyer_Rotation() {
    Tyer_angle = 0;
    // Without this `onUpdate` would go on easing the wheels back towards full lock in the next
    // frame.
    IsTyerTurning = false;
    Steering_GO->setLocalAngles({kSteeringTilt, 0, 0});
    Tyer_L->setLocalRotation(kNoRotation);
    Tyer_R->setLocalRotation(kNoRotation);
}

void CarCore::Move_Car() { CarMovement_SCR->Move(); }

bool CarCore::isMoveUnderWay() const {
    return Path->awaitsVerdict() || CarMovement_SCR->hasWaypoint() || CarMovement_SCR->IsMoving;
}

void CarCore::stopGlide() {
    CarMovement_SCR->_currentPoint.reset();
    CarMovement_SCR->IsMoving = false;
    Path->disarm();
}

void CarCore::placeAt(Vec3 position, float yaw) {
    stopGlide();
    // With the old cell still set, `cellPosition` would return it and `fetchRig` would pull the
    // rig back there.
    CurruntPolygon = nullptr;
    // Set before `standAt`, which takes its yaw from `Rotate_Angle`.
    Rotate_Angle = RotationAngle_WP = yaw;
    standAt(position);
    const Object& point = viewPoint();
    // Set directly, because `follow` would have the camera travel from the old spot.
    CarCamera->setPosition(point.position()).setRotation(point.rotation());
}

void CarCore::standAt(Vec3 position) {
    finishTurn();
    object().setPosition(position).setAngles({0, Rotate_Angle, 0});
    Path_Detector_GO->setPosition(position).setAngles({0, Rotate_Angle, 0});
}

void CarCore::fetchRig() {
    const Pose wanted{cellPosition(), euler(0, RotationAngle_WP, 0)};
    // This runs in every idle frame, and moving the rig moves all its waypoints.
    const Pose& now = Path_Detector_GO->localPose();
    // An exact comparison is enough, since an idle rig still holds the very values written last.
    // The cell's world position is written as a local pose, so the rig's parent must add no
    // offset.
    if (now.position != wanted.position || now.rotation != wanted.rotation) Path_Detector_GO->setLocalPose(wanted);
}

Vec3 CarCore::cellPosition() const { return CurruntPolygon ? CurruntPolygon->position() : object().position(); }

Vec3 CarCore::pathEnd() const {
    const std::vector<Ref<Object>> points = Path->laidPoints();
    // With no path laid this is where the car itself stands, which during a glide can differ from
    // `cellPosition`.
    return points.empty() ? object().position() : points.back()->position();
}

}  // namespace vx
