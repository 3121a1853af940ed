// Draws whole frames of the current runtime, the world and then the UI, in the current OpenGL context.
#pragma once

#include "engine/platform/flat_renderer.h"
#include "engine/platform/frame_buffer.h"
#include "engine/platform/world_renderer.h"

namespace vx {

class Renderer {
public:
    Renderer();

    /// Unless `always`, only a frame that is worth drawing (see `worthDrawing`). Whether it drew.
    bool draw(PixelSize screen, int qualityLevel, bool always = true);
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

    /// What the last frame drawn showed.
    struct Drawn {
        const void* game = nullptr;
        PixelSize screen{0, 0};
        int qualityLevel = 0;
        std::vector<DrawCommand> commands;
        std::vector<std::uint64_t> revisions;
        bool showsWorld = false;
        double time = 0;
    };
    std::optional<Drawn> drawn_;
};

}  // namespace vx
