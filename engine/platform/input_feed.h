#pragma once

#include "engine/input/input.h"

union SDL_Event;

namespace vx {

/// Passes a key, mouse or touch event on, and ignores any other. The desktop measures the window in `points`, which on
/// a dense screen are fewer than its `pixels`.
void feedInput(Input& input, const SDL_Event& event, Vec2 points, Vec2 pixels);

}  // namespace vx
