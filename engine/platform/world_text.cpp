/*
 * Each visible text is laid out at one fixed size, scaled to its object's units, and turned into
 * one textured quad for each run that has a picture. The distance to the camera decides whether
 * the text is drawn and how finely its pictures are made, but not its size in the world or its
 * line breaks. All the quads share one unit mesh, which each run's pose stretches and places.
 */
#include "engine/platform/world_text.h"

#include <cmath>

#include "engine/scene/object.h"
#include "engine/ui/text_layout.h"

namespace vx {
namespace {

Geometry unitQuad() {
    Geometry quad{.slots = {{0, 1, 2, 0, 2, 3}}};
    for (Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        quad.vertices.push_back({Vec3(corner, 0), -kForward, corner});
    }
    return quad;
}

TextBlock layOut(const Text3D& text) {
    // The wrap width goes from the object's units to the block's: at a size of 0.5, a width of 2
    // wraps at 4 tag sizes.
    return layOutText(text.text, {.font = text.font,
                                  .size = Text3D::kTagSize,
                                  .color = text.color,
                                  .rich = text.rich,
                                  .alignment = text.anchor.x,
                                  .maxWidth = text.wrapWidth * Text3D::kTagSize / text.size});
}

/// From the block's units to the object's.
float blockScale(const Text3D& text, Vec2 blockSize) {
    float scale = text.size / Text3D::kTagSize;
    for (int axis = 0; axis < 2; ++axis) {
        // Fitting only shrinks, and the tighter axis decides. A limit of 0 leaves its axis free.
        if (text.fitInto[axis] > 0) scale = std::min(scale, text.fitInto[axis] / blockSize[axis]);
    }
    return scale;
}

/// How many pixels one unit of the world covers at a point.
float pixelsPerUnit(const Camera& camera, Vec3 point) {
    // Held at the near plane or beyond, so that a perspective camera standing at the point does
    // not cause a division by zero.
    const float distance = std::max(glm::distance(point, camera.object().position()), camera.nearPlane);
    return camera.pixelRect().height() / (2 * camera.halfExtentAt(distance).y);
}

}  // namespace

WorldText::WorldText(Fonts& fonts, SurfacePainter& painter)
    : fonts_(fonts), painter_(painter), quad_(Mesh::make(unitQuad)) {}

void WorldText::append(std::vector<SurfaceItem>& items, const Text3D& text, const Camera& camera) {
    Pose pose = text.object().pose();
    if (text.facesCamera) pose.rotation = camera.object().rotation();
    const float magnification = pixelsPerUnit(camera, pose.position) * std::abs(pose.scale.y);
    // Written as a negated comparison so that a NaN size is dropped too.
    if (text.text.empty() || !(text.size * magnification >= 1.5f)) return;

    const TextBlock block = layOut(text);
    const float scale = blockScale(text, block.size);
    for (const DrawText& run : block.runs) {
        const float shown = std::clamp(run.size * scale * magnification * 1.2f, 24.f, 256.f);
        // Rounding up to a power of two leaves only the sizes 32, 64, 128 and 256, so small camera
        // movements rarely change the picture: 70 becomes 128.
        const float pixelSize = std::exp2(std::ceil(std::log2(shown)));
        const TextPicture& picture = fonts_.picture(run.text, run.font, pixelSize);
        if (!picture.texture) continue;
        const float texel = run.size * scale / pixelSize;
        // Puts the block's anchor point on the object's position, then drops from the baseline to
        // the picture's bottom edge, where the quad begins.
        const Vec2 corner = (run.origin - block.size * text.anchor) * scale - Vec2(0, picture.baseline * texel);
        const Pose placed{pose.toWorld({corner, 0}), pose.rotation, pose.scale * Vec3(picture.size * texel, 1)};
        const Material ink{
            .color = run.color, .texture = picture.texture, .unlit = true, .transparent = true, .decal = true};
        SurfaceItem& item = items.emplace_back(painter_.prepare(quad_, 0, ink, placed));
        item.kind.features |= SurfaceKind::kClamped;
        // Text lies on a see-through plate, not under it.
        item.nearer = text.size * std::abs(pose.scale.y) + glm::distance(item.center, pose.position);
    }
}

}  // namespace vx
