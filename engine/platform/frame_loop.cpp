/*
 * Each sleep is measured from the start of the previous frame, so the time that its steps and
 * presenting took counts towards the wait.
 */
#include "engine/platform/frame_loop.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace vx {

void FrameLoop::run(const std::function<void()>& step) {
    using Seconds = std::chrono::duration<double>;
    const int rate = window_.targetFrameRate;
    // A rate of 30 gives 2 steps a frame; 144 gives 0, raised to 1; 10 gives 6, cut to 4.
    const int stepsPerFrame = rate > 0 ? std::clamp(60 / rate, 1, 4) : 1;
    std::this_thread::sleep_until(last_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              Seconds(pacer_.secondsUntil(stepsPerFrame))));
    const auto now = std::chrono::steady_clock::now();
    window_.lastFrameSeconds = Seconds(now - std::exchange(last_, now)).count();
    const int steps = pacer_.stepsAfter(window_.lastFrameSeconds);
    window_.pollEvents();
    for (int taken = 0; taken < steps; ++taken) step();
    if (!window_.isMinimised()) window_.present();
}

}  // namespace vx
