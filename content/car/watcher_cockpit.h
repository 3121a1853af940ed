// The on-board view of a spectator: the nose, the front wheels, two mirrors to press, and a steering wheel with gauges.
#pragma once

namespace vx {

class SpectatorCameras;
class SpectatorCockpit;

/// Hidden. The screen supplies its `innerStratpart`.
SpectatorCockpit& addSpectatorCockpit(SpectatorCameras& cameras);

}  // namespace vx
