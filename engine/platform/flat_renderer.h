// Draws a draw list over whatever the bound framebuffer holds.
#pragma once

#include <span>

#include "engine/platform/fonts.h"
#include "engine/platform/shape_triangles.h"
#include "engine/platform/texture_cache.h"

namespace vx {

/// Neither turns nor scales.
bool onlyMoves(const Transform2D& transform);

class FlatRenderer {
public:
    FlatRenderer(TextureCache& textures, Fonts& fonts);

    /// Given an `area`, in pixels, only there.
    void draw(std::span<const DrawCommand> commands, PixelSize screen, const std::optional<Rect>& area = {});

private:
    struct Paint {
        /// None for plain colour.
        const GpuTexture* texture = nullptr;
        bool shrunk = false;
        std::optional<Rect> clip;

        bool operator==(const Paint&) const = default;
    };
    struct Batch {
        Paint paint;
        std::size_t first = 0;
        std::size_t end = 0;
    };

    void add(DrawShape shape, const DrawState& state);
    void add(const DrawText& text, const DrawState& state);
    /// Places the triangles appended since the last call, and files them under a batch.
    void commit(const DrawState& state, const GpuTexture* texture = nullptr, bool shrunk = false);
    void submit(const std::optional<Rect>& area);

    TextureCache& textures_;
    Fonts& fonts_;
    GlProgram plain_;
    GlProgram textured_;
    GlVertexArray layout_;
    GlBuffer buffer_;
    FlatTriangles triangles_;
    std::vector<Batch> batches_;
    Rect screen_;
};

}  // namespace vx
