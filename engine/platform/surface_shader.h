#pragma once

#include <memory>

#include "engine/platform/gl.h"

namespace vx {

/// The shader for a set of `SurfaceKind` features. It does all it can for each vertex rather than each pixel, and
/// nothing for a feature that is off: a software renderer pays for every line.
std::unique_ptr<GlProgram> makeSurfaceShader(unsigned features);

}  // namespace vx
