// From a press in one game to the start of that car's glide in another, through a separate vorlix-server on loopback.
// Both games run at 60 frames a second by the wall clock, so the figure holds the waits for their frames.
#include <chrono>
#include <thread>

#include "engine/input/input.h"
#include "engine/net/room_client.h"
#include "game/online/race/multiplayer_opponent.h"
#include "game/race/control/online_setup.h"
#include "tests/support/private_room.h"
#include "tests/support/race_crew.h"
#include "tests/support/server_process.h"
#include "tools/bench/bench.h"

namespace vx {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kMoves = 12;

/// Keeps the games' clocks from running so far ahead of the wall clock that they give the server up for dead.
class FrameBrake final : public Component {
    void onUpdate() override { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
};

/// `phase` is the share of a frame that is left when the key is let go, which is what the car takes for a press.
double millisecondsToGlide(Driver& mover, Driver& watcher, double phase) {
    watcher.use();
    const MultiplayerOpponent& puppet = OnlineSetup::self()->opponents.begin()->second->get<MultiplayerOpponent>();
    const Vec3 oldTarget = puppet.targetPos;
    mover.keyDown(Key::W);
    const Clock::time_point pressed = Clock::now();
    input().feedKey(Key::W, false);
    for (int frame = 0; puppet.targetPos == oldTarget; ++frame) {
        if (frame == 60) throw std::runtime_error("the move did not arrive");
        std::this_thread::sleep_until(pressed + Seconds((frame + phase) * kFrameTime));
        mover.step();
    }
    return 1000 * Seconds(Clock::now() - pressed).count();
}

void measureMove() {
    const TempFolder folder;
    // The web service stays in this process, and shares its accounts with the rooms' server.
    TestServer web({.dataFolder = folder.path()});
    const ServerProcess server(folder.path());
    const auto useSocket = [&server](Runtime& game) {
        game.install(std::make_shared<RoomClient>(makeWebSocketTransport(server.url())));
    };
    Party party(web, 1, {.prepare = useSocket});
    // The watcher's frame comes just before the mover's, which is the worst case.
    Driver& watcher = party[0];
    keepAcrossScenes(createObject("Brake").add<FrameBrake>().object());
    Driver& mover = party.add({.prepare = useSocket});
    party.gather();
    party.startRace();
    RaceCrew({&watcher, &mover}).waitForList();

    std::vector<double> delays;
    for (int move = 0; move < kMoves; ++move) {
        Autopilot pilot(mover);
        pilot.waitUntilReady();
        pilot.car().placeAt(gridCell(1 + move % kMostRacersInRoom)->position(), pilot.car().Rotate_Angle);
        mover.wait(1);
        delays.push_back(millisecondsToGlide(mover, watcher, (move + 0.5) / kMoves));
    }
    report("online_move_ms", percentile(delays, 0.5), "ms");
    report("online_move_worst_ms", percentile(delays, 1), "ms");
}

const Measurement kOnlineMove("online_move", measureMove);

}  // namespace
}  // namespace vx
