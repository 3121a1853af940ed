// How fast the heaviest race loads and is drawn, what it costs the machine, how much memory it takes, and how fast
// level 6 runs without a window.
#include <fstream>

#include "engine/platform/window.h"
#include "game/app/comunication.h"
#include "game/app/scenes.h"
#include "game/race/bots/ai_controller.h"
#include "tests/support/autopilot.h"
#include "tests/support/built_track.h"
#include "tests/support/level6.h"
#include "tests/support/track_building.h"
#include "tools/bench/bench.h"
#include "tools/bench/play_meter.h"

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

/// The longest that the single-player builder made in a thousand seeded games: 26 pieces with the pit.
std::vector<Hex> longestTrack() {
    return {{-4, -1}, {-6, -2}, {-9, 1},  {-12, 4}, {-11, 6}, {-13, 9}, {-11, 10}, {-13, 13}, {-11, 14},
            {-8, 12}, {-7, 14}, {-4, 14}, {-5, 17}, {-3, 18}, {-1, 19}, {1, 16},   {4, 15},   {6, 12},
            {8, 9},   {11, 8},  {14, 5},  {12, 4},  {13, 1},  {12, -1}, {9, 0}};
}

/// A later heat of the grand prix on the longest track, in a window that draws each frame which would differ from the
/// last.
class DrawnHeat {
public:
    DrawnHeat() {
        drawFrames(2);
        game_.line().answerWith("sublevel", 200, R"({"mySublevel":2})");
        game_.line().answerWith("return_track", 200, trackInfoOf(longestTrack()).toJson());
        enterBuilder(game_, Mode::GrandPrix);
        game_.pressWhenReady("Next heat");
        game_.waitUntil([this] { return game_.canPress("Play"); }, "the stored track");
        drawFrames(30);
    }

    /// From the loading screen's last picture to the race's first.
    double secondsToLoadAfter(const std::string& button) {
        game_.pressWhenReady(button);
        game_.waitForScene(scenes::kLoading);
        double seconds = 0;
        while (game_.sceneIndex() != scenes::kBuiltTrackRace) seconds = secondsFor([this] { drawFrames(1); });
        return seconds;
    }

    void driveTheTrial() { pilot_.race(); }

    /// The start of each move of most of a lap, from the cockpit: played at the game's pace, then again as fast as the
    /// machine can draw it.
    void driveMeasured(PlayMeter& paced, PlayMeter& rushed) {
        constexpr int kMoves = 8;
        constexpr int kFramesPerMove = 20;
        for (int move = 0; move < 2 * kMoves; ++move) {
            pilot_.waitUntilReady();
            pilot_.tryRaceMove();
            move < kMoves ? paced.play(game_, kFramesPerMove) : rushed.rush(game_, kFramesPerMove);
        }
    }

    Window& window() { return *window_; }

private:
    void drawFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            game_.step();
            window_->present();
        }
    }

    std::shared_ptr<Window> window_ = std::make_shared<Window>(WindowOptions{.offscreen = true});
    TestServer server_;
    Driver game_{{.server = &server_, .account = server_.newAccount("Ada", 0, 8), .display = window_}};
    Autopilot pilot_{game_};
};

void measureDrawing() {
    forgetPeakMemory();
    DrawnHeat heat;
    heat.secondsToLoadAfter("Play");
    heat.driveTheTrial();
    // From the back of the grid, with the whole field in view.
    app().PlayerTimeTrialPosition = OPPONENTS_COUNT() + 1;
    heat.secondsToLoadAfter("Start the race");
    // What the race costs is measured at the game's own pace, which draws at most a frame a step; how many frames it
    // could draw, with each frame that would differ drawn as fast as the machine can.
    PlayMeter paced(heat.window());
    PlayMeter rushed(heat.window());
    heat.driveMeasured(paced, rushed);
    report("race_fps", rushed.framesPerSecond(), "fps");
    report("race_cores", paced.cores(), "cores");
    report("race_frame_cpu_ms", paced.frameCpuMs(), "ms");
    report("race_peak_mib", peakMemoryMib(), "MiB");
}

/// The slower of the heat's two loads.
void measureLoading() {
    DrawnHeat heat;
    const double trial = heat.secondsToLoadAfter("Play");
    heat.driveTheTrial();
    const double race = heat.secondsToLoadAfter("Start the race");
    report("scene_load_ms", 1000 * std::max(trial, race), "ms");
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
const Measurement kLoading("scene_load", measureLoading);
const Measurement kHeadless("headless_speed", measureHeadless);

}  // namespace
}  // namespace vx
