// The land around a track. None of it has a collider or draws on the game's random numbers.
#pragma once

#include <functional>

#include "engine/scene/object.h"

namespace vx {

struct Circuit;

/// What the scenery shows of the race. Each is asked once a frame, and may be left empty.
struct SceneryCues {
    /// 1 rain, 2 cloud, anything else sun.
    std::function<int()> weather;
    /// The seconds until the start, for the gantry's lights; 0 or less once the race is on.
    std::function<float()> countdown;
};

/// Sky, sun, haze and grass at once; at the scene's start also trees, stands, tyre walls, flags and boards, fitted
/// around whatever "Track" then holds at race scale.
Object& addScenery(SceneryCues cues = {});
/// The trees, stands and so on alone, in the frame of `parent`.
void addProps(Object& parent, Circuit circuit);
/// The grass alone, to the horizon.
Object& addGrass();

}  // namespace vx
