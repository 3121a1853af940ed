// Draws what the cameras of the current runtime see.
#pragma once

#include "engine/platform/frame_change.h"
#include "engine/platform/shadow_map.h"
#include "engine/platform/sky.h"
#include "engine/platform/world_text.h"
#include "engine/render/mesh_renderer.h"

namespace vx {

class WorldRenderer {
public:
    WorldRenderer(TextureCache& textures, Fonts& fonts) : painter_(textures), worldText_(fonts, painter_) {}

    /// Finds what the cameras of the current runtime see now.
    void gather();
    /// How that differs from what was drawn last.
    FrameChange change() const { return drawn_ ? changeBetween(*drawn_, shot_) : FrameChange{.abrupt = true}; }
    /// Draws what was gathered into a framebuffer of `size` pixels, which has a depth buffer. Given an `area`, in
    /// pixels, only there: the rest of the framebuffer keeps what it holds.
    void draw(GLuint framebuffer, PixelSize size, const Quality& quality, const std::optional<Rect>& area = {});
    /// The next frame is drawn as if nothing had been drawn before.
    void forget() { drawn_.reset(); }

private:
    void gather(const Object& object);
    void gather(const MeshRenderer& renderer);
    SurfaceItems groupedByKind() const;
    void drawCamera(const CameraShot& shot, const SurfaceItems& all, SurfaceView view, const std::optional<Rect>& area);
    void drawSky(const Camera& camera, SurfaceView view);

    SurfacePainter painter_;
    WorldText worldText_;
    ShadowMap shadowMap_;
    std::optional<Sky> sky_;

    WorldShot shot_;
    std::optional<WorldShot> drawn_;
    std::vector<const Text3D*> texts_;
};

}  // namespace vx
