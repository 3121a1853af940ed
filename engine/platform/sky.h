// The sky is a dome of radius 1 around the camera, painted once with its gradient and clouds, and rings of far hills.
#pragma once

#include "engine/render/environment.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace vx {

struct Sky {
    static constexpr int kDomeSlot = 0;
    /// Coloured by its vertices, and drawn over the dome.
    static constexpr int kHillsSlot = 1;

    explicit Sky(const Atmosphere& air);

    /// Whether the sky would look the same in that air.
    bool suits(const Atmosphere& air) const;

    Atmosphere atmosphere;
    MeshRef mesh;
    /// For the dome.
    TextureRef panorama;
};

}  // namespace vx
