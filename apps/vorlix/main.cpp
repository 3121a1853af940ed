// vorlix: the game in its window.
#include <fmt/format.h>

#include <csignal>
#include <random>

#include "apps/vorlix/data_folder.h"
#include "apps/vorlix/options.h"
#include "content/game_setup.h"
#include "engine/net/curl_transport.h"
#include "engine/net/machine_server.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/video_streamer.h"
#include "engine/services/device.h"
#include "engine/store/key_store.h"
#include "game/app/scenes.h"

namespace vx {
namespace {

// Joins two 32-bit draws into one 64-bit seed, the first in the upper half.
std::uint64_t freshSeed() {
    std::random_device device;
    return std::uint64_t{device()} << 32 | device();
}

// Without a sound card the mixer is installed all the same, so the game has its sound service
// either way. The video streamer shares that mixer.
void installMedia(Runtime& game, const GameOptions& options) {
    const auto mixer = std::make_shared<Mixer>();
    if (!mixer->isOpen()) logInfo("no sound card: playing in silence");
    game.install<SoundOutput>(mixer);
    game.install<VideoOutput>(std::make_shared<VideoStreamer>(mixer, options.caFile));
}

// Settles the server's address in order of precedence: the built-in one, then --server, then the
// machine's server. `play` makes a `MachineServer` only without --server, so the last two do not
// compete.
void installOnDesktop(Runtime& game, const GameOptions& options, const std::optional<MachineServer>& server) {
    BuildSettings settings{.giftCards = options.giftCards};
    if (!options.serverUrl.empty()) settings.serverUrl = options.serverUrl;
    // The machine's server of this user, which need not listen on the first port.
    if (server) settings.serverUrl = baseUrl({kDefaultHost, server->port()}, false);
    if (options.racers) settings.maxPlayersInRoom = *options.racers;
    installGame(game, {.settings = settings,
                       .httpTransport = makeCurlTransport(options.caFile),
                       .roomTransport = makeWebSocketTransport(settings.serverUrl, options.caFile),
                       .keyStore = makeSystemKeyStore(options.dataFolder),
                       .device = std::make_shared<DesktopDevice>()});
}

// The server is looked after between runs of the frame loop, and not inside them.
void runUntilQuit(Runtime& game, Window& window, std::optional<MachineServer>& server) {
    FrameLoop loop(window);
    while (!game.quitRequested()) {
        if (server) server->keepAvailable();
        loop.run([&game] {
            // Asked again because a step may request the quit while the loop is still running, and
            // no further step should follow it.
            if (!game.quitRequested()) game.step();
        });
    }
}

// The order matters: the folder has to exist before the log is opened in it, and the services have
// to be installed before the main menu loads.
void play(const GameOptions& options) {
    prepareDataFolder(options.dataFolder);
    const LogSink log = openLog(options.dataFolder);
    const auto window = std::make_shared<Window>(options.window);
    window->setIcon(*Texture::fromAsset("icon.svg"));
    // Before this game had the machine's server, it kept the accounts in its own folder.
    std::optional<MachineServer> server;
    // With --server this stays empty, and no server is looked for or started on this machine.
    if (options.serverUrl.empty()) server.emplace(MachineServerOptions{.formerFolder = options.dataFolder / "server"});

    Runtime game({.seed = freshSeed(), .log = log, .dataFolder = options.dataFolder});
    logInfo("Vorlix " VORLIX_VERSION " starts");
    // Called before `installOnDesktop`, which reads the server's port to build the address.
    if (server) server->keepAvailable();
    game.install<Display>(window);
    installMedia(game, options);
    installOnDesktop(game, options, server);
    game.loadSceneNow(scenes::kMainMenu);
    // One step and one present by hand, so that the line about the first frame is logged after it
    // was really shown.
    game.step();
    window->present();
    logInfo("the first frame is shown");
    runUntilQuit(game, *window, server);
}

}  // namespace
}  // namespace vx

// Returns 2 for a mistake in the options and 1 for other failures.
int main(int argc, char** argv) {
    // A peer that hangs up is an error to handle, not a reason to die.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        const vx::GameOptions options = vx::readOptions({argv + 1, argv + argc});
        // `BadOption` is itself a `std::exception`, so its handler has to stand before the general
        // one.
        options.help ? fmt::print(vx::kUsage) : vx::play(options);
    } catch (const vx::BadOption& mistake) {
        fmt::print(stderr, "vorlix: {} (see --help)\n", mistake.what());
        return 2;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "vorlix: {}\n", failure.what());
        return 1;
    }
}
