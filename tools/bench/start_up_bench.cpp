// From the start of the game's process to its menu's first frame, with the server hosted if none is running.
#include "tests/support/child_process.h"
#include "tests/temp_folder.h"
#include "tools/bench/bench.h"

namespace vx {
namespace {

double secondsToFirstFrame() {
    const TempFolder folder;
    std::optional<ChildProcess> game;
    const double seconds = secondsFor([&] {
        game.emplace("vorlix", std::vector<std::string>{"--data", folder.path()},
                     std::vector<std::string>{"SDL_VIDEODRIVER=offscreen", "DBUS_SESSION_BUS_ADDRESS=disabled:"},
                     folder.path() / "output");
        game->waitUntilFileHolds(folder.path() / "vorlix.log", "the first frame is shown");
    });
    game->terminate();
    return seconds;
}

const Measurement kFirstFrame("first_frame", [] {
    std::vector<double> runs(5);
    std::ranges::generate(runs, secondsToFirstFrame);
    report("first_frame_s", percentile(runs, 0.5), "s");
});

}  // namespace
}  // namespace vx
