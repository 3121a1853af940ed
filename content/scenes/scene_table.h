#pragma once

namespace vx {

class Runtime;

/// Defines every scene of the game under its index and name.
void defineScenes(Runtime& game);

}  // namespace vx
