// The part of an online scene in which the room builds its track.
//
//     auto& room = createObject("Room").add<MultiplayerController>();
//     auto& builder = addRoomBuilder<TR_Trackbuilding>(room);
//     canvas("Canvas", {lobbyScreens(...).bind(builder.gpUI)});  // Hidden when building begins.
#pragma once

#include "game/online/trackbuild/mode_builders.h"

namespace vx {

class MultiplayerController;

void equipRoomBuilder(MultiplayerTrackBuildingController& builder, MultiplayerController& room);

/// The builder on an object of its own, the board, the cameras, and a canvas below all others that shows from the start
/// of building: the turn, the map and the buttons "Leave", "Undo" and "Start race". Sets the room's `boudaryParent`.
template <class Builder = MultiplayerTrackBuildingController>
Builder& addRoomBuilder(MultiplayerController& room) {
    Builder& builder = createObject("Scripts").add<Builder>();
    equipRoomBuilder(builder, room);
    return builder;
}

}  // namespace vx
