/*
 * Builds the two scenes in which players meet in a named room and then build a track together. One
 * template makes the room, its receiver, the lobby, the track builder and the canvas, and the
 * scenes choose the types and the title. The betting scene adds an object for spectators.
 */
#include "content/scenes/room_building.h"
#include "content/scenes/scene_table.h"
#include "content/screens/online/private_room_screens.h"
#include "content/screens/online/room_widgets.h"
#include "content/screens/pop_up.h"
#include "game/online/rooms/betting_rooms.h"

namespace vx {
namespace {

template <class Receiver, class Lobby, class Builder>
void buildNamedRooms(const std::string& title) {
    Object& network = createObject("Room controller");
    auto& room = network.add<MultiplayerController>();
    room.isPrivateGame = true;
    room.IsTicketPurchased = true;
    network.add<Receiver>();
    auto& lobby = network.add<Lobby>();
    auto& builder = addRoomBuilder<Builder>(room);

    kit::canvas("Canvas", {privateRoomScreens(title, room, lobby), roomOverlays(room)});
    // Who leaves the room, in any way, is told to those who stay.
    buildInformationPopUp();
    // Comes after the canvas, once the lobby's screens exist; it names the part that gives way
    // when building begins.
    builder.gpUI = lobby.playersInHeat;
}

}  // namespace

void buildPrivateRoomsScene() {
    buildNamedRooms<MultiplayerRPCs, L9_Interface, MultiplayerTrackBuildingController>("Private rooms");
}

void buildBettingRoomsScene() {
    buildNamedRooms<L10_Bet_MultiplayerRPCs, L10_Bet_Interface, L10_Bet_MultiplayerTrackBuildingController>(
        "Betting rooms");
    // The three spectator components share an object of their own, apart from the room controller.
    Object& spectator = createObject("Spectator");
    spectator.add<L10_Bet_SpectatorInitializer>();
    spectator.add<L10_Bet_SpectatorRPCs>();
    spectator.add<L10_Bet_Spectator_TrackBuilding>();
}

}  // namespace vx
