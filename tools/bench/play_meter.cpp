/*
 * Steps a game through its window's frame loop or as fast as it will go, and adds the wall time,
 * processor time and drawn frames of the run to running totals. Several runs on one meter are
 * therefore averaged together, and the ratios in the header need at least one run.
 */
#include "tools/bench/play_meter.h"

#include <ctime>

#include "engine/platform/frame_loop.h"
#include "tools/bench/bench.h"

namespace vx {

double processorSeconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

template <typename Run>
void PlayMeter::measure(const Run& run) {
    const double cpu = processorSeconds();
    const std::uint64_t frames = window_.framesDrawn();
    wall_ += secondsFor(run);
    cpu_ += processorSeconds() - cpu;
    frames_ += window_.framesDrawn() - frames;
}

void PlayMeter::play(Driver& game, int steps) {
    measure([&] {
        FrameLoop loop(window_);
        // Steps are counted inside the callback, since a pass of the loop need not be exactly one
        // step.
        for (int taken = 0; taken < steps;) {
            loop.run([&] {
                game.step();
                ++taken;
            });
        }
    });
}

void PlayMeter::rush(Driver& game, int steps) {
    measure([&] {
        for (int taken = 0; taken < steps; ++taken) {
            game.step();
            window_.present();
        }
    });
}

}  // namespace vx
