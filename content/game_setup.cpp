/*
 * Installs the services of the game in a runtime, then registers the world's resources and defines
 * the scenes. The setup is taken by value and its parts are moved out one after another, so each
 * can be used only once.
 */
#include "content/game_setup.h"

#include "content/scenes/scene_table.h"
#include "content/world/art.h"
#include "engine/net/http_client.h"
#include "engine/net/room_client.h"
#include "engine/services/device.h"
#include "engine/store/preferences.h"
#include "engine/store/secrets.h"

namespace vx {
namespace {

void installStores(Runtime& game, std::shared_ptr<KeyStore> keyStore) {
    const std::filesystem::path& folder = game.options().dataFolder;
    // Without a folder no `Preferences` are installed, and `Secrets` gets whatever key store the
    // caller gave, which may be none. A given key store wins over the file.
    if (!folder.empty()) {
        game.install(std::make_shared<Preferences>(folder / "preferences.json"));
        if (!keyStore) keyStore = makeFileKeyStore(folder);
    }
    game.install(std::make_shared<Secrets>(std::move(keyStore)));
}

}  // namespace

void installGame(Runtime& game, GameSetup setup) {
    game.makeCurrent();
    const auto settings = std::make_shared<BuildSettings>(std::move(setup.settings));
    game.install(settings);
    game.install(std::make_shared<HttpClient>(std::move(setup.httpTransport)));
    if (setup.roomTransport) {
        const auto client = std::make_shared<RoomClient>(std::move(setup.roomTransport));
        // The server that holds the game's room is the game's server while it is there: it alone knows the room.
        client->onServerMoved([target = settings.get(), home = settings->serverUrl](const std::string& serverUrl) {
            target->serverUrl = serverUrl.empty() ? home : serverUrl;
        });
        game.install(client);
    }
    if (setup.device) game.install(std::move(setup.device));
    installStores(game, std::move(setup.keyStore));
    registerWorldResources();
    defineScenes(game);
}

}  // namespace vx
