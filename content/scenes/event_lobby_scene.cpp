/*
 * Puts together the room in which an event's players wait and build their track. One object
 * carries the room's controller, its remote calls and the lobby, and the canvas is made from the
 * room and the lobby. Only then is the lobby's panel of players passed on to the track builder.
 */
#include "content/scenes/room_building.h"
#include "content/scenes/scene_table.h"
#include "content/screens/online/room_widgets.h"
#include "content/screens/online/tournament_screens.h"
#include "content/screens/pop_up.h"
#include "game/online/tournaments/gpe_interface.h"
#include "game/online/tournaments/gpe_multiplayer_controller.h"

namespace vx {

void buildEventLobbyScene() {
    Object& network = createObject("Room controller");
    auto& room = network.add<GPE_MultiplayerController>();
    network.add<GPE_MultiplayerRPCs>();
    auto& lobby = network.add<GPE_Interface>();
    auto& builder = addRoomBuilder<GPE_MultiplayerTrackBuildingController>(room);

    kit::canvas("Canvas", {tournamentScreens(room, lobby), roomOverlays(room)});
    // Who leaves the room, in any way, is told to those who stay.
    buildInformationPopUp();
    builder.gpUI = lobby.playersInHeat;
}

}  // namespace vx
