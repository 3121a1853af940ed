/*
 * Works out poses, bounds, angles, interpolation and damped springs on top of glm. Nothing is kept
 * between calls, so a smoothing velocity lives with the caller. The angle functions build on one
 * another: wrapAngle folds into one turn, deltaAngle takes the short way from that, and
 * smoothDampAngle aims its spring along it. The smoothDamp functions share one spring template,
 * and rotateTowards measures with angleBetween before it hands a fraction to slerp.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

float clamp01(float t) { return std::clamp(t, 0.f, 1.f); }

// Rounds in double before wrapping, so 89.99999 reads 90, while 359.9999 rounds to 360 and wraps
// to 0.
float readableAngle(double radians) {
    return wrapAngle(static_cast<float>(std::round(glm::degrees(radians) * 1000) / 1000));
}

/// The closed form of a critically damped spring, which stays exact however short the frame is.
template <class T>
T spring(T from, T to, T& velocity, float smoothTime, float deltaTime) {
    // The floor keeps the division finite when smoothTime is 0; the spring is then merely very
    // stiff.
    const float stiffness = 2 / std::max(smoothTime, 0.0001f);
    const float decay = std::exp(-stiffness * deltaTime);
    const T offset = from - to;
    const T drift = (velocity + stiffness * offset) * deltaTime;
    const T remaining = (offset + drift) * decay;
    velocity = (velocity - stiffness * drift) * decay;
    // Offsets that point opposite ways mean the step would pass the target, so it lands there and
    // drops its speed. From 1 to 0 with velocity -10, smoothTime 1 and deltaTime 0.5, drift is -4
    // and remaining about -1.1, so the result is 0.
    if (glm::dot(offset, remaining) >= 0) return to + remaining;
    velocity = T(0);
    return to;
}

}  // namespace

Vec3 Pose::toLocal(Vec3 world) const {
    Vec3 local = glm::conjugate(rotation) * (world - position);
    // An axis scaled to 0 has lost its coordinate, so 0 stands in for it instead of a division by
    // zero.
    for (int axis = 0; axis < 3; ++axis) local[axis] = scale[axis] == 0 ? 0 : local[axis] / scale[axis];
    return local;
}

Mat4 Pose::matrix() const {
    Mat4 result = glm::mat4_cast(rotation);
    // Scaling the columns applies scale before rotation, in the same order as toWorld.
    for (int axis = 0; axis < 3; ++axis) result[axis] *= scale[axis];
    result[3] = Vec4(position, 1);
    return result;
}

Bounds Bounds::transformed(const Pose& pose) const {
    const glm::mat3 axes = glm::mat3_cast(pose.rotation);
    const Vec3 half = size() * pose.scale * 0.5f;
    // Summing absolute shares encloses the turned box and also absorbs a negative scale. A 2 by 4
    // by 2 box rolled by 90 degrees has half (1, 2, 1) and reach (2, 1, 1).
    const Vec3 reach = glm::abs(axes[0] * half.x) + glm::abs(axes[1] * half.y) + glm::abs(axes[2] * half.z);
    const Vec3 middle = pose.toWorld(center());
    return {middle - reach, middle + reach};
}

Quat euler(float pitch, float yaw, float roll) {
    // The rightmost factor of a quaternion product acts first, so swapping factors changes the
    // result.
    return glm::angleAxis(glm::radians(yaw), kUp) * glm::angleAxis(glm::radians(pitch), kRight) *
           glm::angleAxis(glm::radians(roll), kForward);
}

Vec3 anglesOf(Quat rotation) {
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const glm::dvec3 &right = axes[0], &up = axes[1], &forward = axes[2];
    // The length of forward's level part is never negative, which keeps pitch within 90 degrees of
    // level before wrapping; looking up by 30 reads 330.
    const double level = std::hypot(forward.x, forward.z);
    const float pitch = readableAngle(std::atan2(-forward.y, level));
    // Straight up or down, yaw and roll are one and the same turn: all of it is reported as yaw.
    if (level < 1e-5) return {pitch, readableAngle(std::atan2(-right.z, right.x)), 0};
    return {pitch, readableAngle(std::atan2(forward.x, forward.z)), readableAngle(std::atan2(right.y, up.y))};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    if (glm::dot(forward, forward) < 1e-20f) return kNoRotation;
    forward = glm::normalize(forward);
    Vec3 right = glm::cross(up, forward);
    // With forward along up the cross product vanishes, so an axis that forward is not close to
    // takes its place. It need not be perpendicular, since the last line derives the final right
    // from trueUp.
    if (glm::dot(right, right) < 1e-10f) right = std::abs(forward.x) < 0.9f ? kRight : kForward;
    const Vec3 trueUp = glm::normalize(glm::cross(forward, right));
    return glm::normalize(glm::quat_cast(glm::mat3(glm::cross(trueUp, forward), trueUp, forward)));
}

Vec3 headingVector(float yaw) { return {std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw))}; }

float headingOf(Vec3 direction) { return wrapAngle(glm::degrees(std::atan2(direction.x, direction.z))); }

float wrapAngle(float degrees) {
    // The floor handles negative angles too: -90 gives -90 + 360 = 270.
    const float wrapped = degrees - 360 * std::floor(degrees / 360);
    // A tiny negative angle can round to exactly 360 in float, which must become 0 to stay below
    // the upper limit.
    return wrapped >= 360 || wrapped <= 0 ? 0 : wrapped;
}

float deltaAngle(float from, float to) {
    // From 10 to 350 wraps to 340, which becomes -20.
    const float delta = wrapAngle(to - from);
    return delta > 180 ? delta - 360 : delta;
}

float angleBetween(Quat a, Quat b) {
    const Quat turn = glm::conjugate(a) * b;
    // A quaternion and its negative are the same rotation, so the absolute w keeps the angle
    // within 0 to 180.
    return glm::degrees(2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

bool samePosition(Vec3 a, Vec3 b) { return glm::distance(a, b) < 0.00001f; }

int roundToInt(float value) {
    if (std::isnan(value)) return 0;
    using Limits = std::numeric_limits<int>;
    // Clamping is done in double because float cannot hold 2147483647 and would round it up, out
    // of int's range.
    return static_cast<int>(std::clamp<double>(std::nearbyint(value), Limits::min(), Limits::max()));
}

float lerp(float from, float to, float t) { return from + (to - from) * clamp01(t); }
Vec3 lerp(Vec3 from, Vec3 to, float t) { return from + (to - from) * clamp01(t); }
Quat slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, clamp01(t))); }

float moveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(maxStep, to - from);
}

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    // The zero test matters for a negative maxStep, which fails the first test and would lead to a
    // division by zero.
    return distance <= maxStep || distance == 0 ? to : from + (to - from) * (maxStep / distance);
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    return angle <= maxDegrees || angle == 0 ? to : slerp(from, to, maxDegrees / angle);
}

float smoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime) {
    return spring(from, to, velocity, smoothTime, deltaTime);
}

float smoothDampAngle(float from, float to, float& velocity, float smoothTime, float deltaTime) {
    // The result is not wrapped: from 350 to 10 the spring aims at 370.
    return spring(from, from + deltaAngle(from, to), velocity, smoothTime, deltaTime);
}

Vec3 smoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime) {
    return spring(from, to, velocity, smoothTime, deltaTime);
}

}  // namespace vx
