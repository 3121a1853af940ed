// The dashboard's shapes and pictures. Each shape faces a viewer who looks along +z, and stands out towards them.
#pragma once

#include "content/car/dashboard_layout.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace vx::dashboard {

inline constexpr float kButtonHeight = 7;

MeshRef plateMesh();
/// With the sockets that show where a button or a light is out.
TextureRef plateTexture();

/// Around its own centre, and wearing its face of `faceTexture`. `index` counts in `kButtons`.
MeshRef buttonMesh(int index);
/// Every button's face. In reverse the moves point backwards.
TextureRef faceTexture(bool reverse);

MeshRef lightMesh();
/// A strip with pointed ends, behind a line of text.
MeshRef bannerMesh(Vec2 size);

}  // namespace vx::dashboard
