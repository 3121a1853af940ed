// What a game in a window costs the machine: the whole process's processor time, the drawing threads' too, against the
// wall clock and against the frames drawn.
#pragma once

#include <cstdint>

#include "engine/platform/window.h"
#include "tests/support/driver.h"

namespace vx {

class PlayMeter {
public:
    explicit PlayMeter(Window& window) : window_(window) {}

    /// At the game's own pace, as its window's loop plays it, for `steps` steps.
    void play(Driver& game, int steps);
    /// As fast as the machine can, drawing every frame that the window would show.
    void rush(Driver& game, int steps);

    /// Processor seconds a second.
    double cores() const { return cpu_ / wall_; }
    double frameCpuMs() const { return 1000 * cpu_ / static_cast<double>(frames_); }
    double framesPerSecond() const { return static_cast<double>(frames_) / wall_; }

private:
    template <typename Run>
    void measure(const Run& run);

    Window& window_;
    double cpu_ = 0;
    double wall_ = 0;
    std::uint64_t frames_ = 0;
};

/// The processor time of the whole process.
double processorSeconds();

}  // namespace vx
