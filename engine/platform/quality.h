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
    /// A cheaper way to smooth edges, which works on the finished picture.
    bool edgeFilter = false;
    /// The side of the shadow map; 0 for no shadows.
    int shadowSize = 0;
    bool softShadows = false;
    /// How far textures stay sharp when seen at a slant.
    float anisotropy = 1;
};

inline Quality qualityAt(int level, bool software) {
    using Levels = std::array<Quality, kQualityNames.size()>;
    constexpr Levels kOnGraphicsCard{{
        {.resolution = 0.75f},
        {.edgeFilter = true, .shadowSize = 1024},
        {.samples = 4, .shadowSize = 2048, .softShadows = true, .anisotropy = 4},
        {.samples = 4, .shadowSize = 4096, .softShadows = true, .anisotropy = 8},
        {.samples = 8, .shadowSize = 4096, .softShadows = true, .anisotropy = 16},
        {.resolution = 1.5f, .samples = 4, .shadowSize = 4096, .softShadows = true, .anisotropy = 16},
    }};
    // Here every sample costs processor time, and the default level must still reach 60 frames a second.
    constexpr Levels kInSoftware{{
        {.resolution = 0.6f},
        {},
        {.shadowSize = 1024},
        {.edgeFilter = true, .shadowSize = 2048},
        {.samples = 4, .shadowSize = 2048},
        {.samples = 4, .shadowSize = 2048, .softShadows = true},
    }};
    return (software ? kInSoftware : kOnGraphicsCard)[level];
}

}  // namespace vx
