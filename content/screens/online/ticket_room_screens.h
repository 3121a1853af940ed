// The screens of the ticket rooms: the list, the settings of a new room, and the room with its expected prizes.
#pragma once

#include "content/kit/kit.h"

namespace vx {

class TR_Interface;
class TR_MultiplayerController;

kit::Widget ticketRoomScreens(TR_MultiplayerController& room, TR_Interface& lobby);

}  // namespace vx
