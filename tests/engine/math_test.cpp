/*
 * Checks the rotation, interpolation, smoothing and rounding helpers against fixed values,
 * including edge inputs such as a look straight down, a factor past 1 and a frame of zero length.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(Math, AnglesFollowTheLeftHandedConventionAndReadBackWhole) {
    EXPECT_TRUE(samePosition(euler(0, 90, 0) * kForward, kRight));
    EXPECT_TRUE(samePosition(euler(90, 0, 0) * kForward, -kUp));
    // At a pitch of 90, yaw and roll turn about the same axis, so the last case reads back only if
    // anglesOf puts the whole turn into yaw.
    for (Vec3 angles : {Vec3(0, 300, 0), Vec3(22, 0, 330), Vec3(350, 120, 45), Vec3(90, 240, 0)}) {
        EXPECT_EQ(anglesOf(euler(angles)), angles);
    }
    EXPECT_EQ(anglesOf(euler(0, -60, 0)).y, 300);
    EXPECT_EQ(anglesOf(euler(0, 360, 0)).y, 0);
    EXPECT_EQ(anglesOf(lookRotation(-kUp)), Vec3(90, 0, 0));
}

TEST(Math, InterpolationClampsAndTakesTheShortWay) {
    // From 330 to 30 the short way is 60 degrees through 0; the long way would give 180.
    EXPECT_EQ(anglesOf(slerp(euler(0, 330, 0), euler(0, 30, 0), 0.5f)).y, 0);
    EXPECT_EQ(lerp(1.f, 2.f, 7.f), 2);
    EXPECT_EQ(moveTowards(kZero, Vec3(0.1f, 0.2f, 0.3f), 1), Vec3(0.1f, 0.2f, 0.3f));
}

TEST(Math, SmoothingArrivesAndCopesWithAFrameOfNoLength) {
    float value = 0, velocity = 0;
    EXPECT_EQ(smoothDamp(value, 10, velocity, 0.1f, 0), 0);
    for (int frame = 0; frame < 60; ++frame) value = smoothDamp(value, 10, velocity, 0.1f, 1.f / 60);
    EXPECT_NEAR(value, 10, 1e-4f);
}

TEST(Math, RoundsHalvesToEven) {
    EXPECT_EQ(roundToInt(0.5f), 0);
    EXPECT_EQ(roundToInt(1.5f), 2);
    EXPECT_EQ(roundToInt(-2.5f), -2);
    // The value is far beyond int, so the result has to stop at the limit; a bare cast would be
    // undefined.
    EXPECT_EQ(roundToInt(kLargestFloat), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace vx
