// Vectors, rotations and interpolation. Space is left-handed with y up: yaw 0 looks along +z and yaw 90 along +x,
// and a positive pitch looks down. Angles are degrees.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace vx {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kZero{0, 0, 0};
inline constexpr Vec3 kOne{1, 1, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};
inline constexpr float kLargestFloat = std::numeric_limits<float>::max();

/// A position, rotation and scale. Scale is applied per axis and never shears.
struct Pose {
    Vec3 position = kZero;
    Quat rotation = kNoRotation;
    Vec3 scale = kOne;

    Vec3 toWorld(Vec3 local) const { return position + rotation * (scale * local); }
    Vec3 toLocal(Vec3 world) const;
    Mat4 matrix() const;
};

/// A box along the axes.
struct Bounds {
    Vec3 min = kZero;
    Vec3 max = kZero;

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Bounds joined(const Bounds& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    Bounds transformed(const Pose& pose) const;
};

struct Ray {
    Vec3 origin = kZero;
    /// Of length 1.
    Vec3 direction = kForward;

    Vec3 at(float distance) const { return origin + direction * distance; }
};

/// Rolls about z, then pitches about x, then yaws about y.
Quat euler(float pitch, float yaw, float roll);
inline Quat euler(Vec3 angles) { return euler(angles.x, angles.y, angles.z); }
/// Pitch, yaw and roll, each in [0, 360) and to a thousandth of a degree, so that whole angles read back whole.
Vec3 anglesOf(Quat rotation);
/// Turns +z to `forward`. Looking straight up or down is steady, and a zero vector gives no rotation.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
/// The level unit vector of a yaw.
Vec3 headingVector(float yaw);
/// The yaw of a direction, in [0, 360).
float headingOf(Vec3 direction);

float wrapAngle(float degrees);
/// The short way from one angle to another, in (-180, 180].
float deltaAngle(float from, float to);
float angleBetween(Quat a, Quat b);

/// Less than 0.00001 apart.
bool samePosition(Vec3 a, Vec3 b);
/// Halves go to the even neighbour. What no int can hold gives the nearest one that can, and NaN gives 0.
int roundToInt(float value);

// Interpolation clamps `t` to 0..1 and takes the short way.
float lerp(float from, float to, float t);
Vec3 lerp(Vec3 from, Vec3 to, float t);
Quat slerp(Quat from, Quat to, float t);

// These land exactly on the target.
float moveTowards(float from, float to, float maxStep);
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep);
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

// Critically damped smoothing that never overshoots. The caller keeps `velocity` from frame to frame.
float smoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime);
float smoothDampAngle(float from, float to, float& velocity, float smoothTime, float deltaTime);
Vec3 smoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime);

}  // namespace vx
