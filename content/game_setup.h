// Makes a runtime into the game.
#pragma once

#include <memory>

#include "engine/net/room_transport.h"
#include "game/app/build_settings.h"

namespace vx {

class Device;
class HttpTransport;
class KeyStore;

struct GameSetup {
    BuildSettings settings;
    /// Without one, every request fails.
    std::shared_ptr<HttpTransport> httpTransport;
    /// Without one, no room can be reached.
    std::unique_ptr<RoomTransport> roomTransport;
    /// Without one, the key is kept in a file in the runtime's data folder.
    std::shared_ptr<KeyStore> keyStore;
    /// Without one, links and notifications go nowhere.
    std::shared_ptr<Device> device;
};

/// Installs the clients and stores, fills the resources and defines every scene. Files go to the runtime's data
/// folder; where it has none, nothing is kept. The caller then loads `scenes::kMainMenu`.
void installGame(Runtime& game, GameSetup setup);

}  // namespace vx
