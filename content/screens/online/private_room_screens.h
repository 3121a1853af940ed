// The screens of the private rooms.
#pragma once

#include "content/kit/kit.h"

namespace vx {

class L9_Interface;
class MultiplayerController;

/// All of them, in their order on the canvas. `roomOverlays` go on top.
kit::Widget privateRoomScreens(const std::string& title, MultiplayerController& room, L9_Interface& lobby);

}  // namespace vx
