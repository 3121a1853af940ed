#pragma once

#include "engine/scene/object.h"

namespace vx {

/// What lies behind the menus: cars on a stretch of track, in the right half of the picture, with the scene's main
/// camera drifting gently before them.
Object& addMenuBackdrop();

}  // namespace vx
