// What floats over the board while a room builds its track.
#pragma once

#include "content/kit/kit.h"

namespace vx {

class MultiplayerController;
class MultiplayerTrackBuildingController;

/// Binds the builder's texts and buttons. It shows itself once building has begun.
kit::Widget roomBuildingHud(MultiplayerTrackBuildingController& builder, MultiplayerController& room);

}  // namespace vx
