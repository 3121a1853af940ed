#include "content/car/cockpit_mounts.h"

#include <algorithm>
#include <cmath>

#include "content/car/dashboard_layout.h"
#include "content/models/car_model.h"
#include "engine/render/camera.h"
#include "game/race/car/car_core.h"

namespace vx {
namespace {

constexpr float kViewWidth = 100;
constexpr float kLeastViewHeight = 64;
/// Nearer than any part of the nose.
constexpr float kDashboardDistance = 0.2f;
/// On a screen too narrow for the dashboard's full height, it is shrunk to the width and would sit on the lower edge,
/// where the buttons, which stand out towards the eye, are pushed past the edge by the wider view. It is lifted by up
/// to this many units of the height it leaves free.
constexpr float kNarrowLift = 16;
/// The share of the car's turn that the nose shows before the camera follows.
constexpr float kNoseSwing = 0.15f;

float halfTangent(float degrees) { return std::tan(glm::radians(degrees) / 2); }

}  // namespace

void LatticeAligned::onUpdate() {
    const float shortfall = car_->IsRotating ? 0 : deltaAngle(car_->object().yaw(), car_->Rotate_Angle);
    object().setLocalAngles({0, shortfall, 0});
}

void WideLens::onLateUpdate() {
    Camera& camera = object().get<Camera>();
    const float halfWidth = std::max(halfTangent(kViewWidth), halfTangent(kLeastViewHeight) * camera.aspect());
    camera.narrowestAspect = halfWidth / halfTangent(camera.fieldOfView);
}

void ScreenMount::onLateUpdate() {
    const Vec2 half = camera_->halfExtentAt(kDashboardDistance);
    const float unit = 2 * std::min(half.y / dashboard::kScreenLines, half.x / dashboard::kLeastScreenWidth);
    const float spareLines = 2 * half.y / unit - dashboard::kScreenLines;
    const float lift = std::clamp(spareLines, 0.f, kNarrowLift) * unit;
    const Object& eye = camera_->object();
    object().setLocalScale(unit).setRotation(eye.rotation());
    object().setPosition(eye.pose().toWorld({0, -half.y + lift, kDashboardDistance}));
}

void NoseMount::onLateUpdate() {
    const Object& eye = camera_->object();
    // The nose was modelled for one height of view: in a taller one it dips, to stay at the lower edge.
    const float dip = glm::degrees(std::atan(camera_->halfExtentAt(1).y)) - kCockpitFieldOfView / 2;
    const float swing = deltaAngle(eye.yaw(), seat_->yaw()) * kNoseSwing;
    const Quat rotation = eye.rotation() * euler(dip - kCockpitPitch, 0, 0) * euler(0, swing, 0);
    object().setRotation(rotation).setPosition(eye.position() - rotation * kCockpitEye);
}

}  // namespace vx
