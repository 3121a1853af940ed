// Draws what the cameras of the current runtime see.
#pragma once

#include "engine/platform/shadow_map.h"
#include "engine/platform/sky.h"
#include "engine/platform/world_text.h"
#include "engine/render/mesh_renderer.h"

namespace vx {

class WorldRenderer {
public:
    WorldRenderer(TextureCache& textures, Fonts& fonts) : painter_(textures), worldText_(fonts, painter_) {}

    /// Fills a framebuffer of `size` pixels, which has a depth buffer.
    void draw(GLuint framebuffer, PixelSize size, const Quality& quality);

private:
    void gather(const Object& object);
    void gather(const MeshRenderer& renderer);
    SurfaceItems groupedByKind() const;
    void drawCamera(const Camera& camera, const SurfaceItems& all, SurfaceView view);
    void drawSky(const Camera& camera, SurfaceView view);

    SurfacePainter painter_;
    WorldText worldText_;
    ShadowMap shadowMap_;
    std::optional<Sky> sky_;

    // This frame's finds.
    std::vector<SurfaceItem> items_;
    std::vector<const Text3D*> texts_;
    const Environment* environment_ = nullptr;
};

}  // namespace vx
