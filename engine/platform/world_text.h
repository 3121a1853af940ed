// Turns text in the world into textured quads, with letters drawn about as large as the camera shows them.
#pragma once

#include "engine/platform/fonts.h"
#include "engine/platform/surface_painter.h"
#include "engine/render/camera.h"
#include "engine/render/text_3d.h"

namespace vx {

class WorldText {
public:
    WorldText(Fonts& fonts, SurfacePainter& painter);

    void append(std::vector<SurfaceItem>& items, const Text3D& text, const Camera& camera);

private:
    Fonts& fonts_;
    SurfacePainter& painter_;
    MeshRef quad_;
};

}  // namespace vx
