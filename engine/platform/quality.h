// What each quality level spends.
#pragma once

#include <array>

#include "engine/render/display.h"

namespace vx {

struct Quality {
    /// Of the world's picture against the screen; the UI is always sharp.
    float resolution = 1;
    /// Anti-aliasing samples a pixel; 0 for none.
    int samples = 0;
    /// The side of the shadow map; 0 for no shadows.
    int shadowSize = 0;
    bool softShadows = false;
    /// How far textures stay sharp when seen at a slant.
    float anisotropy = 1;
};

inline Quality qualityAt(int level, bool software) {
    using Levels = std::array<Quality, kQualityNames.size()>;
    constexpr Levels kOnGraphicsCard{{{0.75f, 0, 0},
                                      {1, 0, 1024},
                                      {1, 4, 2048, true, 4},
                                      {1, 4, 4096, true, 8},
                                      {1, 8, 4096, true, 16},
                                      {1.5f, 8, 4096, true, 16}}};
    // Here every sample costs processor time, and the default level must still reach 60 frames a second.
    constexpr Levels kInSoftware{
        {{0.67f, 0, 0}, {1, 0, 0}, {1, 0, 1024}, {1, 4, 2048}, {1, 4, 2048, true}, {1, 4, 4096, true, 4}}};
    return (software ? kInSoftware : kOnGraphicsCard)[level];
}

}  // namespace vx
