// Measures and places the shown elements of one canvas.
#pragma once

#include "engine/scene/object.h"

namespace vx {

void layOutCanvas(Object& canvas, Vec2 screen);

}  // namespace vx
