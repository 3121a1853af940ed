// One slot of one mesh at one place: what the scene is broken into for drawing.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <vector>

#include "engine/render/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace vx {

/// What differs between items that are drawn in one call.
struct SurfaceInstance {
    /// The world's images of the mesh's x, y and z axes, and of its origin.
    std::array<Vec3, 4> placement;
    Color color;
    /// With the gloss as its alpha.
    Color emission;

    bool operator==(const SurfaceInstance&) const = default;
};

/// What such items have in common.
struct SurfaceKind {
    enum Feature : std::uint16_t {
        // These choose the shader.
        kTextured = 1,
        kLit = 2,
        kGlossy = 4,
        kShadowed = 8,
        kSeeThrough = 16,
        kSoftShadows = 32,
        kDepthOnly = 64,
        kShaderFeatures = 127,

        kDoubleSided = 128,
        kDecal = 256,
        /// A negative scale has turned the mesh inside out.
        kInverted = 512,
        /// The texture does not repeat.
        kClamped = 1024,
    };

    const Mesh* mesh = nullptr;
    int slot = 0;
    const Texture* texture = nullptr;
    /// Tiling, then offset.
    std::array<float, 4> mapping{1, 1, 0, 0};
    unsigned features = 0;

    auto operator<=>(const SurfaceKind&) const = default;
};

struct SurfaceItem {
    SurfaceKind kind;
    SurfaceInstance instance;
    /// A sphere around it.
    Vec3 center = kZero;
    float radius = 0;
    /// Among see-through items, it is drawn as if it lay this much nearer.
    float nearer = 0;
    Layers layers = kAllLayers;
    bool castsShadow = false;

    bool has(unsigned feature) const { return kind.features & feature; }
};

SurfaceItem makeSurfaceItem(const Mesh& mesh, int slot, const Material& material, const Pose& pose);

/// The six planes around what a view can see.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);

    bool touches(const SurfaceItem& item) const;

private:
    std::array<Vec4, 6> planes_;
};

}  // namespace vx
