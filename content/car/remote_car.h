// The templates for the cars of other racers. Whoever makes a car adds a `MultiplayerOpponent` to it.
#pragma once

#include "engine/scene/prefab.h"

namespace vx {

/// Tagged "robo", with its sphere collider: [0 name label, 1 anchor for a camera that follows it, the car's parts...].
Prefab remoteCar();
/// For `MultiplayerOpponent::infoObjRef`.
Prefab remoteCarInfoBox();
/// For `MultiplayerOpponent::infoHexObj_Ref`.
Prefab remoteCarHexagon();

}  // namespace vx
