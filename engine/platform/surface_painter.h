// Draws surface items with as few calls as their kinds allow, and keeps the graphics card's copies of their meshes.
#pragma once

#include <map>
#include <span>
#include <unordered_map>

#include "engine/platform/quality.h"
#include "engine/platform/surface_item.h"
#include "engine/platform/texture_cache.h"
#include "engine/render/environment.h"

namespace vx {

/// Where the sun's shadows lie. The map itself is bound to texture unit 1.
struct ShadowView {
    Mat4 projection{1};
    /// A texel's side in the world.
    float texelSize = 0;

    bool operator==(const ShadowView&) const = default;
};

struct SurfaceView {
    Mat4 viewProjection{1};
    Vec3 eye = kZero;
    Atmosphere atmosphere;
    Quality quality;
    std::optional<ShadowView> shadows;
    bool hazy = false;
    bool mirrored = false;
    bool depthOnly = false;
};

using SurfaceItems = std::vector<const SurfaceItem*>;

class SurfacePainter {
public:
    explicit SurfacePainter(TextureCache& textures) : textures_(textures) {}

    /// Readies the mesh and texture for this frame. The item is valid until either is destroyed.
    SurfaceItem prepare(const MeshRef& mesh, int slot, const Material& material, const Pose& pose);
    /// In the order given: neighbours of one kind share a call.
    void draw(const SurfaceItems& items, const SurfaceView& view);
    /// Frees the copies of meshes that are gone.
    void sweep();

private:
    struct GpuMesh {
        explicit GpuMesh(const MeshRef& mesh);

        std::weak_ptr<const Mesh> owner;
        GlVertexArray layout;
        GlBuffer vertices;
        GlBuffer indices;
        /// Where each slot's indices start, and where the last ends.
        std::vector<std::size_t> starts;
    };

    const GlProgram& useShader(unsigned features, const SurfaceView& view);
    void drawRun(const SurfaceKind& kind, std::size_t first, std::size_t count, const SurfaceView& view);

    TextureCache& textures_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, const GpuTexture*> preparedTextures_;
    std::map<unsigned, std::unique_ptr<GlProgram>> shaders_;
    /// The shaders that already know the view of the call under way.
    std::vector<const GlProgram*> briefed_;
    std::vector<SurfaceInstance> instances_;
    GlBuffer instanceBuffer_;
    bool flushesOften_ = drawsInSoftware();
    std::size_t unflushedIndices_ = 0;
};

}  // namespace vx
