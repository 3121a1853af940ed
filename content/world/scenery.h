// The land around a track. None of it has a collider or draws on the game's random numbers.
#pragma once

#include "engine/scene/object.h"

namespace vx {

/// Sky, sun, haze and grass at once; at the scene's start also trees, stands, tyre walls, flags and boards, fitted
/// around whatever "Track" then holds at race scale.
Object& addScenery();

}  // namespace vx
