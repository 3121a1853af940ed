/*
 * Moves the camera in one of two ways: follow eases it towards a point, and dragTopView lets the
 * pointer push it about. Both use lastPointer_, which pan fills with the pointer's last place and
 * follow clears.
 */
#include "game/race/car/chase_camera.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace vx {
namespace {

constexpr float kPanPitch = 60;
constexpr float kPanReach = 10;

}  // namespace

void ChaseCamera::follow(Object& camera, const Object& point, float turnRate) {
    // Without this the next drag would measure its first shift from where the last one ended, and
    // the view would jump.
    lastPointer_.reset();
    camera.setPosition(smoothDamp(camera.position(), point.position(), velocity_, rules_.smoothTime, deltaTime()));
    camera.setRotation(slerp(camera.rotation(), point.rotation(), turnRate * deltaTime()));
}

bool ChaseCamera::dragTopView(Object& camera, float yaw) {
    const std::vector<Touch>& touches = input().touches();
    const bool twoFingers = touches.size() >= 2;
    const bool rightButton = rules_.rightButtonPans && mouseHeld(MouseButton::Secondary);
    if (twoFingers) pan(camera, touches.front().position, yaw);
    if (rightButton) pan(camera, pointerPosition(), yaw);
    return twoFingers || rightButton || (rules_.oneTouchHolds && !touches.empty());
}

void ChaseCamera::pan(Object& camera, Vec2 pointer, float yaw) {
    if (lastPointer_) {
        const Camera& lens = camera.get<Camera>();
        // The camera moves against the pointer, so the ground seems to stick to it. With a size of
        // 5 and a view 1000 pixels high, a drag of 200 pixels to the left moves it 200 * 5 / 1000
        // * 10 = 10 units to the right.
        const Vec2 shift = (*lastPointer_ - pointer) * lens.orthographicSize / lens.pixelRect().height() * kPanReach;
        camera.setPosition(camera.position() + camera.rotation() * Vec3(shift, 0));
    }
    lastPointer_ = pointer;
    const float pitch = smoothDampAngle(camera.angles().x, kPanPitch, pitchVelocity_, rules_.smoothTime, deltaTime());
    camera.setAngles({pitch, yaw, 0});
}

}  // namespace vx
