#include "content/scenes/room_building.h"
#include "content/scenes/scene_table.h"
#include "content/screens/online/private_room_screens.h"
#include "content/screens/online/room_widgets.h"
#include "game/online/rooms/l9_interface.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/rooms/multiplayer_rpcs.h"

namespace vx {

void buildPrivateRoomsScene() {
    Object& network = createObject("Room controller");
    auto& room = network.add<MultiplayerController>();
    room.isPrivateGame = true;
    room.IsTicketPurchased = true;
    network.add<MultiplayerRPCs>();
    auto& lobby = network.add<L9_Interface>();
    auto& builder = addRoomBuilder(room);

    kit::canvas("Canvas", {privateRoomScreens("Private rooms", room, lobby), roomOverlays(room)});
    builder.gpUI = lobby.playersInHeat;
}

}  // namespace vx
