#include "engine/platform/shadow_map.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/object.h"

namespace vx {
namespace {

/// A sphere in which shadows are wanted.
struct Focus {
    Vec3 center;
    float radius;
};

Focus focusOf(const Camera& camera, float range) {
    const Vec3 eye = camera.object().position();
    const Vec3 forward = camera.object().forward();
    const bool looksDown = forward.y < -0.5f && eye.y > 0;
    if (!looksDown) return {eye + forward * range * 0.42f, range * 0.58f};
    // From above, however high, it is the ground in view. The size moves in steps, so that zooming seldom changes it.
    const float toGround = eye.y / -forward.y;
    const float seen = std::max(glm::length(camera.halfExtentAt(toGround)) * 1.2f / -forward.y, 0.01f);
    return {eye + forward * toGround, std::exp2(std::ceil(std::log2(seen) * 2) / 2)};
}

ShadowView viewOf(Focus focus, Vec3 toSun, int size) {
    const Quat toLight = glm::conjugate(lookRotation(-toSun));
    // Moving by whole texels keeps the edges of shadows from crawling.
    const float stride = focus.radius / 32;
    const Vec3 center = glm::round(toLight * focus.center / stride) * stride;
    const Vec3 reach = focus.radius * Vec3(1, 1, 2);
    return {glm::scale(Mat4(1), 1.f / reach) * Pose{-center, toLight}.matrix(), 2 * focus.radius / size};
}

}  // namespace

ShadowView ShadowMap::update(const SurfaceItems& items, const Camera& camera, const SurfaceView& view,
                             SurfacePainter& painter) {
    if (size_ != view.quality.shadowSize) resize(view.quality.shadowSize);
    const ShadowView wanted = viewOf(focusOf(camera, view.atmosphere.shadowRange), view.atmosphere.toSun, size_);
    const Frustum frustum(wanted.projection);
    SurfaceItems casters;
    decltype(drawnCasters_) placed;
    for (const SurfaceItem* item : items) {
        if (!item->castsShadow || !(item->layers & camera.layers)) continue;
        if (item->radius < wanted.texelSize || !frustum.touches(*item)) continue;
        casters.push_back(item);
        placed.emplace_back(item->kind, item->instance.placement);
    }
    if (wanted == drawnView_ && placed == drawnCasters_) return wanted;

    drawnView_ = wanted;
    drawnCasters_ = std::move(placed);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
    painter.draw(casters, {.viewProjection = wanted.projection, .depthOnly = true});
    return wanted;
}

void ShadowMap::resize(int size) {
    size_ = size;
    depth_ = {};
    drawnView_ = {};
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size, size);
    setTextureSampling(GL_LINEAR, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
}

}  // namespace vx
