// The world's depth as the sun sees it, around what one camera looks at. It is drawn again only when something in it
// has moved, which in a game of turns is seldom.
#pragma once

#include "engine/platform/surface_painter.h"
#include "engine/render/camera.h"

namespace vx {

class ShadowMap {
public:
    /// Leaves the map bound to texture unit 1, and may change the framebuffer. `items` are grouped by kind.
    ShadowView update(const SurfaceItems& items, const Camera& camera, const SurfaceView& view,
                      SurfacePainter& painter);

private:
    void resize(int size);

    GlFramebuffer framebuffer_;
    GlTexture depth_;
    int size_ = 0;
    ShadowView drawnView_;
    std::vector<std::pair<SurfaceKind, std::array<Vec3, 4>>> drawnCasters_;
};

}  // namespace vx
