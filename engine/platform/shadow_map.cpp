/*
 * Fits a light-space box around what the camera looks at and keeps a depth map of the casters
 * inside it. Each update lists the casters in sight, compares them with those drawn last, and
 * clears and redraws only the rectangles where the two lists differ. A changed view or size makes
 * the whole map one such rectangle. The remembered view and sorted casters must therefore always
 * describe what the depth texture holds.
 */
#include "engine/platform/shadow_map.h"

#include <algorithm>
#include <bit>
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
    // For a range of 100 the centre lies 42 ahead and the radius is 58, so the sphere reaches from
    // 16 behind the eye to 100 in front.
    if (!looksDown) return {eye + forward * range * 0.42f, range * 0.58f};
    // From above, however high, it is the ground in view. The size moves in steps, so that zooming seldom changes it.
    const float toGround = eye.y / -forward.y;
    // The lower bound keeps the logarithm below finite.
    const float seen = std::max(glm::length(camera.halfExtentAt(toGround)) * 1.2f / -forward.y, 0.01f);
    // Rounds up to the next half power of two: 10 becomes 11.3, while 12 becomes 16.
    return {eye + forward * toGround, std::exp2(std::ceil(std::log2(seen) * 2) / 2)};
}

ShadowView viewOf(Focus focus, Vec3 toSun, int size) {
    const Quat toLight = glm::conjugate(lookRotation(-toSun));
    // The map moves seldom, and by whole texels, which keeps the edges of shadows from crawling.
    const float stride = focus.radius / 8;
    // Snapped in light space, where the texel grid lies. One stride is `size` / 16 texels, 128 for
    // a map of 2048.
    const Vec3 center = glm::round(toLight * focus.center / stride) * stride;
    // Twice as deep as wide, so casters outside the sphere towards the sun still reach the map.
    const Vec3 reach = focus.radius * Vec3(1, 1, 2);
    return {glm::scale(Mat4(1), 1.f / reach) * Pose{-center, toLight}.matrix(), 2 * focus.radius / size};
}

void scissorTo(const Rect& place) { glScissor(place.min.x, place.min.y, place.width(), place.height()); }

/// Leaves the scissor around them all, since a caster that reaches beyond them only repeats what the map holds there.
void wipe(const std::vector<Rect>& places) {
    // Clearing obeys the scissor, so what lies outside each place survives. `places` must not be
    // empty, and the scissor test stays on for the drawing that follows.
    glEnable(GL_SCISSOR_TEST);
    Rect around = places.front();
    for (const Rect& place : places) {
        scissorTo(place);
        glClear(GL_DEPTH_BUFFER_BIT);
        around = {glm::min(around.min, place.min), glm::max(around.max, place.max)};
    }
    scissorTo(around);
}

}  // namespace

ShadowView ShadowMap::update(const SurfaceItems& items, const Camera& camera, const SurfaceView& view,
                             SurfacePainter& painter) {
    if (size_ != view.quality.shadowSize) resize(view.quality.shadowSize);
    const ShadowView wanted = viewOf(focusOf(camera, view.atmosphere.shadowRange), view.atmosphere.toSun, size_);
    const Frustum frustum(wanted.projection);
    SurfaceItems inSight;
    std::vector<Caster> casters;
    for (const SurfaceItem* item : items) {
        if (!item->castsShadow || !(item->layers & camera.layers)) continue;
        // Leaves out casters whose radius is under one texel.
        if (item->radius < wanted.texelSize || !frustum.touches(*item)) continue;
        inSight.push_back(item);
        casters.push_back(casterOf(*item, wanted));
    }
    // Done before the early return, so the map is bound even when nothing is redrawn.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glActiveTexture(GL_TEXTURE0);
    // Takes a copy of `casters` to sort, so the original order still matches `inSight` index by
    // index.
    const std::vector<Rect> changes = takeChanges(wanted, casters);
    if (changes.empty()) return wanted;

    // A caster that reaches beyond the wiped places only repeats there what the map already holds.
    SurfaceItems affected;
    for (std::size_t i = 0; i < casters.size(); ++i) {
        const auto overlaps = [&](const Rect& change) { return !change.intersected(casters[i].patch).empty(); };
        if (std::ranges::any_of(changes, overlaps)) affected.push_back(inSight[i]);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    wipe(changes);
    painter.draw(affected, {.viewProjection = wanted.projection, .depthOnly = true});
    glDisable(GL_SCISSOR_TEST);
    return wanted;
}

ShadowMap::Caster ShadowMap::casterOf(const SurfaceItem& item, const ShadowView& view) const {
    // From -1..1 to texels: 0.5 on a map of 2048 lands at 1536.
    const Vec2 center = (Vec2(view.projection * Vec4(item.center, 1)) * 0.5f + 0.5f) * static_cast<float>(size_);
    const float reach = item.radius / view.texelSize + 1;
    return {item.kind.mesh, item.kind.slot, std::bit_cast<std::array<float, 12>>(item.instance.placement),
            Rect{glm::floor(center - reach), glm::ceil(center + reach)}.intersected({{0, 0}, Vec2(size_)})};
}

std::vector<Rect> ShadowMap::takeChanges(const ShadowView& view, std::vector<Caster> casters) {
    std::sort(casters.begin(), casters.end());
    std::vector<Caster> changed;
    // A caster that has moved appears twice, with its old and its new placement, so the place it
    // left is redrawn as well. Both lists must be sorted.
    std::set_symmetric_difference(casters.begin(), casters.end(), drawnCasters_.begin(), drawnCasters_.end(),
                                  std::back_inserter(changed));
    drawnCasters_ = std::move(casters);
    // Old patches mean nothing in another view, so all of the map is redrawn.
    if (std::exchange(drawnView_, view) != view) return {{{0, 0}, Vec2(size_)}};

    std::vector<Rect> changes;
    for (const Caster& caster : changed) {
        const Rect& patch = caster.patch;
        const auto near =
            std::ranges::find_if(changes, [&](const Rect& known) { return !known.intersected(patch).empty(); });
        // A merged rectangle may come to overlap others. That only clears some texels twice, as
        // all clearing precedes drawing.
        if (near != changes.end()) {
            *near = {glm::min(near->min, patch.min), glm::max(near->max, patch.max)};
        } else if (!patch.empty()) {
            changes.push_back(patch);
        }
    }
    return changes;
}

void ShadowMap::resize(int size) {
    size_ = size;
    depth_ = {};
    // Forgets the view, so that the new, blank texture is filled whole.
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
