// Draws whole frames of the current runtime, the world and then the UI, in the current OpenGL context.
#pragma once

#include "engine/platform/flat_renderer.h"
#include "engine/platform/frame_buffer.h"
#include "engine/platform/world_renderer.h"

namespace vx {

class Renderer {
public:
    Renderer();

    void draw(PixelSize screen, int qualityLevel);
    /// What was just drawn.
    Pixels readFrame(PixelSize screen) const;
    Fonts& fonts() { return fonts_; }

private:
    void drawWorld(PixelSize screen, const Quality& quality);

    bool software_ = drawsInSoftware();
    Fonts fonts_;
    TextureCache textures_;
    WorldRenderer world_{textures_, fonts_};
    FlatRenderer flat_{textures_, fonts_};
    std::optional<FrameBuffer> frameBuffer_;
};

}  // namespace vx
