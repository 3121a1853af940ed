// The world's depth as the sun sees it, around what one camera looks at. From frame to frame only the places where
// something has moved are drawn again.
#pragma once

#include <tuple>

#include "engine/platform/surface_painter.h"
#include "engine/render/camera.h"

namespace vx {

class ShadowMap {
public:
    /// Leaves the map bound to texture unit 1, and may change the framebuffer. `items` are grouped by kind.
    ShadowView update(const SurfaceItems& items, const Camera& camera, const SurfaceView& view,
                      SurfacePainter& painter);

private:
    struct Caster {
        const Mesh* mesh = nullptr;
        int slot = 0;
        std::array<float, 12> placement{};
        /// The texels that it may darken.
        Rect patch;

        bool operator<(const Caster& other) const {
            return std::tie(mesh, slot, placement) < std::tie(other.mesh, other.slot, other.placement);
        }
    };

    void resize(int size);
    Caster casterOf(const SurfaceItem& item, const ShadowView& view) const;
    /// The places that differ from what was last drawn. Remembers the new state.
    std::vector<Rect> takeChanges(const ShadowView& view, std::vector<Caster> casters);

    GlFramebuffer framebuffer_;
    GlTexture depth_;
    int size_ = 0;
    ShadowView drawnView_;
    /// Sorted.
    std::vector<Caster> drawnCasters_;
};

}  // namespace vx
