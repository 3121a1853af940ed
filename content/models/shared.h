// Meshes, materials and textures that a game makes once, by name, so that everything that shows them is drawn together.
#pragma once

#include <string>

#include "content/models/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace vx {

using Drawing = std::function<void(MeshBuilder&)>;

/// `draw` runs when the mesh is first shown, so it must not hold references.
MeshRef lazyMesh(Drawing draw);
MeshRef sharedMesh(const std::string& name, Drawing draw);
/// By the material's name.
MaterialRef sharedMaterial(const Material& material);
TextureRef sharedTexture(const std::string& name, const std::function<TextureRef()>& make);
TextureRef assetTexture(const std::string& path);

// White, for meshes that bring their own colours.
MaterialRef mattMaterial();
MaterialRef glossyMaterial();
MaterialRef glowingMaterial();

enum class Shadow { Cast, None };
/// Gives `object` a renderer.
MeshRenderer& show(Object& object, MeshRef mesh, std::vector<MaterialRef> materials, Shadow shadow = Shadow::Cast);

}  // namespace vx
