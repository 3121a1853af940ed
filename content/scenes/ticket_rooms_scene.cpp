/*
 * Builds the ticket room scene: the controller, its RPCs and the lobby share one object, the track
 * builder is made for that controller, and one canvas takes the screens that work on them.
 */
#include "content/scenes/room_building.h"
#include "content/scenes/scene_table.h"
#include "content/screens/online/room_widgets.h"
#include "content/screens/online/ticket_room_screens.h"
#include "content/screens/pop_up.h"
#include "game/online/tickets/tr_interface.h"
#include "game/online/tickets/tr_multiplayer_controller.h"

namespace vx {

void buildTicketRoomsScene() {
    Object& network = createObject("Room controller");
    auto& room = network.add<TR_MultiplayerController>();
    network.add<TR_MultiplayerRPCs>();
    auto& lobby = network.add<TR_Interface>();
    auto& builder = addRoomBuilder<TR_Trackbuilding>(room);

    kit::canvas("Canvas", {ticketRoomScreens(room, lobby), roomOverlays(room)});
    // Who leaves the room, in any way, is told to those who stay.
    buildInformationPopUp();
    // Read after the canvas call, so that the builder gets what `playersInHeat` holds by then.
    builder.gpUI = lobby.playersInHeat;
}

}  // namespace vx
