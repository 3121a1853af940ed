// Carries the car's camera to the point of the current view, and lets the player drag the top view about.
#pragma once

#include <optional>

#include "engine/scene/object.h"

namespace vx {

struct CameraRules {
    float smoothTime = 0.1f;
    /// One finger on the screen keeps the top view where it is.
    bool oneTouchHolds = true;
    bool rightButtonPans = true;
};

class ChaseCamera {
public:
    explicit ChaseCamera(CameraRules rules) : rules_(rules) {}

    /// `turnRate` is the share of the remaining rotation made in a second.
    void follow(Object& camera, const Object& point, float turnRate);
    /// False when the player leaves the top view alone, so that it should follow the car.
    bool dragTopView(Object& camera, float yaw);

private:
    void pan(Object& camera, Vec2 pointer, float yaw);

    CameraRules rules_;
    Vec3 velocity_ = kZero;
    float pitchVelocity_ = 0;
    std::optional<Vec2> lastPointer_;
};

}  // namespace vx
