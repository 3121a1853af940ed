/*
 * Puts together the room in which a heat's players meet and build their track. The room's
 * controller and its remote calls share one object, while the race events have their own. The
 * canvas is made from the events and the room, and only then does the track builder take the
 * room's panel of players.
 */
#include "content/scenes/room_building.h"
#include "content/scenes/scene_table.h"
#include "content/screens/online/event_screens.h"
#include "content/screens/online/room_widgets.h"
#include "content/screens/pop_up.h"
#include "game/menu/race_events.h"
#include "game/online/rooms/multiplayer_controller.h"
#include "game/online/rooms/multiplayer_rpcs.h"

namespace vx {

void buildHeatBuildingScene() {
    Object& network = createObject("Room controller");
    auto& room = network.add<MultiplayerController>();
    network.add<MultiplayerRPCs>();
    auto& events = createObject("Race events").add<RaceEvents>();
    auto& builder = addRoomBuilder(room);

    kit::canvas("Canvas", {eventScreens(events, room), roomOverlays(room)});
    // Who leaves the room, in any way, is told to those who stay.
    buildInformationPopUp();
    builder.gpUI = room.PlayerInHeat_Panel;
}

}  // namespace vx
