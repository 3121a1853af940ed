#pragma once

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace vx {

/// How a surface looks. Its colour is the product of `color`, the texture and the vertex colour. Materials that differ
/// only in colour, emission and gloss are drawn together, so a copy for each object costs nothing.
struct Material {
    std::string name;
    /// An alpha below 1 makes the surface see-through.
    Color color;
    TextureRef texture;
    /// Texture coordinates are multiplied by `tiling`, then moved by `offset`. Textures repeat.
    Vec2 tiling{1, 1};
    Vec2 offset{0, 0};
    /// Light given off, added to the lit colour.
    Color emission = kBlack;
    /// 0 is matt; 1 has a sharp highlight and mirrors the sky.
    float gloss = 0;
    /// Shows its colour as it is, without light, shadow or haze.
    bool unlit = false;
    /// Heeds the alpha of the texture and the vertices. See-through surfaces cast no shadow.
    bool transparent = false;
    bool doubleSided = false;
    /// Wins against a surface in the same plane, as paint on a road does.
    bool decal = false;

    bool isSeeThrough() const { return transparent || color.a < 1; }
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef makeMaterial(Material material) { return std::make_shared<Material>(std::move(material)); }

}  // namespace vx
