/*
 * Draws lists of surface items in instanced calls, one for each run of neighbours with equal
 * kinds. An item's mesh and texture must go through prepare() first, since drawing looks both up
 * by bare address. One draw uploads all instances at once, then chooses a shader and sets the
 * culling, depth offset and winding for each run. sweep() forgets the prepared textures, so items
 * have to be prepared again after it.
 */
#include "engine/platform/surface_painter.h"

#include <GLES2/gl2ext.h>

#include <algorithm>

#include "engine/platform/surface_shader.h"

namespace vx {
namespace {

// Attributes 0 to 3 belong to the vertex. The instance takes 4 to 7 for its placement, 8 for its
// colour and 9 for its emission, matching the locations in the vertex shader.
constexpr GLuint kFirstInstanceAttribute = 4;
constexpr GLuint kInstanceAttributes = 6;
constexpr std::size_t kIndicesPerFlush = 30000;

// The instanced call has no parameter for a first instance, so the offset goes into the attribute
// pointers. They refer to the buffer bound to GL_ARRAY_BUFFER, which must be the instance buffer
// by now.
void pointAtInstances(std::size_t first) {
    constexpr std::size_t kStride = sizeof(SurfaceInstance);
    const std::size_t start = first * kStride;
    GLuint attribute = kFirstInstanceAttribute;
    for (int column = 0; column < 4; ++column)
        setFloatAttribute(attribute++, 3, kStride, start + column * sizeof(Vec3));
    setFloatAttribute(attribute++, 4, kStride, start + offsetof(SurfaceInstance, color));
    setFloatAttribute(attribute, 4, kStride, start + offsetof(SurfaceInstance, emission));
}

// A depth pass ignores every other feature, so all kinds share one shader there. Without a shadow
// map the shadowed variant is ruled out, and soft shadows are added only to kinds that receive
// shadows.
unsigned shaderFeatures(const SurfaceKind& kind, const SurfaceView& view) {
    if (view.depthOnly) return SurfaceKind::kDepthOnly;
    const unsigned features = kind.features & SurfaceKind::kShaderFeatures;
    if (!view.shadows) return features & ~SurfaceKind::kShadowed;
    const bool soft = view.quality.softShadows && (features & SurfaceKind::kShadowed);
    return soft ? features | SurfaceKind::kSoftShadows : features;
}

void brief(const GlProgram& shader, const SurfaceView& view) {
    const Atmosphere& air = view.atmosphere;
    // The lower limit keeps the ramp from dividing by zero when haze starts and ends at the same
    // distance.
    const float hazeDepth = std::max(air.hazeEnd - air.hazeStart, 0.001f);
    shader.set("viewProjection", view.viewProjection);
    shader.set("eye", view.eye);
    shader.set("toSun", glm::normalize(air.toSun));
    shader.set("sunlight", air.sunlight);
    shader.set("skyLight", air.skyLight);
    shader.set("groundLight", air.groundLight);
    shader.set("horizon", air.horizon);
    shader.set("haze", air.haze);
    // The vertex shader computes w * x + y. Haze from 20 to 100 gives (0.0125, -0.25), so a depth
    // of 60 yields 0.5. A zero ramp turns haze off.
    shader.set("hazeRamp", view.hazy ? Vec2(1, -air.hazeStart) / hazeDepth : Vec2(0));
    if (!view.shadows) return;
    shader.set("shadowProjection", view.shadows->projection);
    // A distance in the world by which the lookup is moved along the normal. Soft shadows also
    // read about a texel to each side, so they need a larger one.
    shader.set("shadowBias", view.shadows->texelSize * (view.quality.softShadows ? 1.6f : 1));
    shader.set("shadowTexel", 1.f / view.quality.shadowSize);
}

}  // namespace

// All slots share one index buffer. Slots of 6 and 12 indices give the starts 0, 6 and 18, so slot
// i always ends at starts[i + 1].
SurfacePainter::GpuMesh::GpuMesh(const MeshRef& mesh) : owner(mesh), starts{0} {
    const Geometry& geometry = mesh->geometry();
    std::vector<std::uint32_t> all;
    for (const auto& slot : geometry.slots) {
        all.insert(all.end(), slot.begin(), slot.end());
        starts.push_back(all.size());
    }
    // The vertex array records the index buffer's binding, so it has to be bound first.
    glBindVertexArray(layout);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, all.size() * sizeof(std::uint32_t), all.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, geometry.vertices.size() * sizeof(Vertex), geometry.vertices.data(), GL_STATIC_DRAW);
    setFloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    setFloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
    setFloatAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
    setFloatAttribute(3, 4, sizeof(Vertex), offsetof(Vertex, color));
    for (GLuint i = 0; i < kInstanceAttributes; ++i) glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
}

SurfaceItem SurfacePainter::prepare(const MeshRef& mesh, int slot, const Material& material, const Pose& pose) {
    GpuMesh& copy = meshes_.try_emplace(mesh.get(), mesh).first->second;
    // A new mesh may get the address of one that is gone. The expired owner tells them apart and
    // has the copy rebuilt.
    if (copy.owner.expired()) copy = GpuMesh(mesh);
    if (material.texture) preparedTextures_[material.texture.get()] = &textures_.get(material.texture);
    return makeSurfaceItem(*mesh, slot, material, pose);
}

void SurfacePainter::draw(const SurfaceItems& items, const SurfaceView& view) {
    if (items.empty()) return;
    // The view may differ from the last call's, so each shader must be given its uniforms anew.
    briefed_.clear();
    instances_.clear();
    // Instances keep the order of the items, so a run's first item is also the index of its first
    // instance.
    for (const SurfaceItem* item : items) instances_.push_back(item->instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, instances_.size() * sizeof(SurfaceInstance), instances_.data(), GL_STREAM_DRAW);

    // Nothing is sorted here: kinds A, A, B, A take three calls.
    for (std::size_t first = 0, end = 0; first < items.size(); first = end) {
        while (end < items.size() && items[end]->kind == items[first]->kind) ++end;
        drawRun(items[first]->kind, first, end - first, view);
    }
}

const GlProgram& SurfacePainter::useShader(unsigned features, const SurfaceView& view) {
    std::unique_ptr<GlProgram>& shader = shaders_[features];
    if (!shader) shader = makeSurfaceShader(features);
    shader->use();
    // A program keeps its uniforms when another is used, so once per draw is enough.
    if (std::ranges::find(briefed_, shader.get()) == briefed_.end()) {
        brief(*shader, view);
        briefed_.push_back(shader.get());
    }
    return *shader;
}

void SurfacePainter::drawRun(const SurfaceKind& kind, std::size_t first, std::size_t count, const SurfaceView& view) {
    const auto has = [&kind](unsigned feature) { return (kind.features & feature) != 0; };
    const GlProgram& shader = useShader(shaderFeatures(kind, view), view);
    if (kind.texture && !view.depthOnly) {
        preparedTextures_.at(kind.texture)->bind(has(SurfaceKind::kClamped) ? GL_CLAMP_TO_EDGE : GL_REPEAT, true);
        // This sets a parameter of the bound texture, so it must follow bind().
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, view.quality.anisotropy);
        shader.set("mapping", Vec4(kind.mapping[0], kind.mapping[1], kind.mapping[2], kind.mapping[3]));
    }
    setGlFeature(GL_CULL_FACE, !has(SurfaceKind::kDoubleSided));
    setGlFeature(GL_POLYGON_OFFSET_FILL, view.depthOnly || has(SurfaceKind::kDecal));
    // Depth passes push surfaces farther away; decals are pulled nearer, to win over the surface
    // they lie on.
    view.depthOnly ? glPolygonOffset(1, 2) : glPolygonOffset(-1, -4);
    // Clockwise triangles face front by default. An inverted mesh or a mirrored view swaps that,
    // and both together cancel out.
    glFrontFace(has(SurfaceKind::kInverted) == view.mirrored ? GL_CW : GL_CCW);

    const GpuMesh& mesh = meshes_.at(kind.mesh);
    const std::size_t start = mesh.starts[kind.slot];
    glBindVertexArray(mesh.layout);
    pointAtInstances(first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.starts[kind.slot + 1] - start, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(start * sizeof(std::uint32_t)), count);
    // A software renderer shades pixels on its other threads only from a flush on, while this one goes on with
    // vertices.
    unflushedIndices_ += (mesh.starts[kind.slot + 1] - start) * count;
    if (flushesOften_ && unflushedIndices_ > kIndicesPerFlush) {
        unflushedIndices_ = 0;
        glFlush();
    }
}

void SurfacePainter::sweep() {
    // These point into copies that the texture cache may free.
    preparedTextures_.clear();
    std::erase_if(meshes_, [](const auto& entry) { return entry.second.owner.expired(); });
}

}  // namespace vx
