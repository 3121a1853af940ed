// Level 6 against its bot: how fast it is drawn, how much memory it takes, and how fast it runs without a window.
#include <fstream>

#include "engine/platform/window.h"
#include "tests/support/autopilot.h"
#include "tests/support/level6.h"
#include "tools/bench/bench.h"

namespace vx {
namespace {

/// Earlier measurements have shared this process.
void forgetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

double peakMemoryMib() {
    std::ifstream status("/proc/self/status");
    std::string word;
    double kib = 0;
    while (status >> word && word != "VmHWM:") continue;
    if (!(status >> kib)) throw std::runtime_error("the peak memory cannot be read");
    return kib / 1024;
}

/// Draws the start of each move of most of a lap, from the cockpit.
void measureDrawing() {
    constexpr int kMoves = 16;
    constexpr int kFramesPerMove = 20;
    forgetPeakMemory();
    const auto window = std::make_shared<Window>(WindowOptions{.offscreen = true});
    Driver game({.display = window});
    enterLevel6(game);
    Autopilot pilot(game);
    window->present();

    double seconds = 0;
    for (int move = 0; move < kMoves; ++move) {
        pilot.waitUntilReady();
        pilot.tryRaceMove();
        seconds += secondsFor([&] {
            for (int frame = 0; frame < kFramesPerMove; ++frame) {
                game.step();
                window->present();
            }
        });
    }
    report("race_fps", kMoves * kFramesPerMove / seconds, "fps");
    report("race_peak_mib", peakMemoryMib(), "MiB");
}

/// A whole race, with the autopilot's planning and presses.
void measureHeadless() {
    Driver game;
    enterLevel6(game);
    const double began = realTime();
    const double seconds = secondsFor([&] { Autopilot(game).race(); });
    report("headless_speed", (realTime() - began) / seconds, "x");
}

const Measurement kDrawing("race", measureDrawing);
const Measurement kHeadless("headless_speed", measureHeadless);

}  // namespace
}  // namespace vx
