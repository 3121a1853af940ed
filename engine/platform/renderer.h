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
    /// A copy of the last frame shown, over which a frame that differs from it in a small area only is drawn there
    /// alone. The window's own picture cannot serve: once shown, what it holds is undefined.
    class Keeper {
    public:
        /// Whether it holds the last frame shown, which it then puts in the window.
        bool restore(PixelSize screen) const;
        /// Takes the window's picture, in `area` when given, which must be the only place where it differs from the
        /// one kept.
        void keep(PixelSize screen, const std::optional<Rect>& area = {});
        /// Lets go of the copy's memory too.
        void forget();

    private:
        GlFramebuffer framebuffer_;
        GlTexture picture_;
        PixelSize size_{0, 0};
        bool held_ = false;
    };

    void drawWorld(PixelSize screen, const Quality& quality, const std::optional<Rect>& area);
    /// Where the frame gathered last differs from the last one drawn, in whole pixels, if that is small enough.
    std::optional<Rect> smallChange(const FrameChange& change, PixelSize screen) const;

    bool software_ = drawsInSoftware();
    Fonts fonts_;
    TextureCache textures_;
    WorldRenderer world_{textures_, fonts_};
    FlatRenderer flat_{textures_, fonts_};
    std::optional<FrameBuffer> frameBuffer_;
    Keeper keeper_;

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
