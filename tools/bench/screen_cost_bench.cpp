// What the game costs the machine on the screens where it waits for the player: the main menu at rest, and the first
// lesson before its first press.
#include "tests/support/lessons.h"
#include "tools/bench/bench.h"
#include "tools/bench/play_meter.h"

namespace vx {
namespace {

constexpr int kSettleSteps = 120;
constexpr int kMeasuredSteps = 15 * 60;

void reportCost(const std::string& screen, Driver& game, Window& window) {
    PlayMeter(window).play(game, kSettleSteps);
    PlayMeter meter(window);
    meter.play(game, kMeasuredSteps);
    report(screen + "_cores", meter.cores(), "cores");
    report(screen + "_frame_cpu_ms", meter.frameCpuMs(), "ms");
}

void measureMenu() {
    const auto window = std::make_shared<Window>(WindowOptions{.offscreen = true});
    TestServer server;
    Driver game({.server = &server, .display = window});
    reportCost("menu", game, *window);
}

void measureWaiting() {
    const auto window = std::make_shared<Window>(WindowOptions{.offscreen = true});
    TestServer server;
    Driver game({.server = &server, .display = window});
    enterLesson(game, Mode::DontCrash);
    game.waitUntil([] { return glowingButtons().size() == 1; }, "the first hint");
    reportCost("waiting", game, *window);
}

const Measurement kMenu("menu", measureMenu);
const Measurement kWaiting("waiting", measureWaiting);

}  // namespace
}  // namespace vx
