#include "engine/platform/frame_pacer.h"

#include <algorithm>

#include "engine/scene/runtime.h"

namespace vx {
namespace {

/// A step may be taken this much of itself early. Otherwise a screen of 60 Hz, whose frames come a little early or
/// late, would get none in one frame and two in the next.
constexpr double kLeeway = 0.25;

}  // namespace

int FramePacer::stepsAfter(double elapsed) {
    owed_ = std::min<double>(owed_ + elapsed / kFrameTime, kMostSteps);
    const int steps = static_cast<int>(owed_ + kLeeway);
    owed_ -= steps;
    return steps;
}

double FramePacer::secondsUntil(int steps) const { return (steps - owed_) * kFrameTime; }

}  // namespace vx
