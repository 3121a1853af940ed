/*
 * Cameras enter a class-wide list when they attach, and lookups filter that list instead of
 * searching the scene. The conversions between world, viewport and screen, as well as the
 * projection, all rest on the half extent of the view at a distance, so a change there moves
 * picking and drawing together. Nothing is cached: the viewport and screen size are read afresh on
 * each call.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/render/display.h"
#include "engine/scene/scene.h"

namespace vx {
namespace {

/// Game code asks for the main camera every frame, which is too often to search the scene.
struct KnownCameras {
    std::vector<Ref<Camera>> cameras;
};

}  // namespace

void Camera::onAttach() {
    auto& cameras = classWide<KnownCameras>().cameras;
    // Dead entries are dropped only here; the lookups skip them instead.
    std::erase_if(cameras, [](const Ref<Camera>& camera) { return !camera; });
    cameras.emplace_back(this);
}

Ref<Camera> Camera::main() {
    for (const Ref<Camera>& camera : classWide<KnownCameras>().cameras) {
        if (camera && camera->isLive() && camera->object().tag == kMainCameraTag) return camera;
    }
    return {};
}

std::vector<Ref<Camera>> Camera::all() {
    std::vector<Ref<Camera>> live = classWide<KnownCameras>().cameras;
    std::erase_if(live, [](const Ref<Camera>& camera) { return !camera || !camera->isLive(); });
    // Stable, so cameras of equal depth keep the order in which they attached.
    std::ranges::stable_sort(live, {}, [](const Ref<Camera>& camera) { return camera->depth; });
    return live;
}

Rect Camera::pixelRect() const { return {viewport.min * screenSize(), viewport.max * screenSize()}; }

float Camera::aspect() const {
    const Rect pixels = pixelRect();
    return pixels.empty() ? 1 : pixels.width() / pixels.height();
}

Vec2 Camera::halfExtentAt(float distance) const {
    const float ratio = aspect();
    float height = orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) / 2);
    // With a narrowest aspect of 1.6 and a ratio of 0.8 the height doubles, which gives the same
    // width as a ratio of 1.6 would.
    if (ratio < narrowestAspect) height *= narrowestAspect / ratio;
    return {height * (mirrored ? -ratio : ratio), height};
}

Vec3 Camera::worldToViewport(Vec3 world) const {
    const Vec3 seen = glm::conjugate(object().rotation()) * (world - object().position());
    // The depth is signed. Behind a perspective camera the extent turns negative and the point
    // comes out flipped about the centre, so callers must check z.
    const Vec2 half = halfExtentAt(seen.z);
    // In the perspective camera's own plane the view has no extent; the centre stands in for a
    // division by zero.
    if (half.y == 0) return {0.5f, 0.5f, seen.z};
    return {Vec2(seen) / half * 0.5f + 0.5f, seen.z};
}

Vec3 Camera::viewportToWorld(Vec3 point) const {
    const Vec3 seen{(Vec2(point) * 2.f - 1.f) * halfExtentAt(point.z), point.z};
    return object().position() + object().rotation() * seen;
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    const Vec3 point = worldToViewport(world);
    const Rect pixels = pixelRect();
    return {pixels.min + Vec2(point) * pixels.size(), point.z};
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    const Rect pixels = pixelRect();
    return viewportToWorld({(Vec2(screen) - pixels.min) / glm::max(pixels.size(), 1.f), screen.z});
}

Ray Camera::screenRay(Vec2 screen) const {
    const Vec3 origin = screenToWorld({screen, nearPlane});
    // A far second point keeps the direction exact where the camera stands far from the world's origin.
    return {origin, glm::normalize(screenToWorld({screen, nearPlane + 100}) - origin)};
}

Mat4 Camera::viewMatrix() const {
    const Quat back = glm::conjugate(object().rotation());
    // The inverse of the object's position and rotation; its scale is left out.
    return Pose{back * -object().position(), back}.matrix();
}

Mat4 Camera::projectionMatrix() const {
    const Vec2 half = halfExtentAt(1);
    const float range = farPlane - nearPlane;
    Mat4 projection(0);
    projection[0][0] = 1 / half.x;
    projection[1][1] = 1 / half.y;
    // The near plane maps to -1 and the far plane to 1. In perspective w is the distance itself,
    // positive ahead because the camera looks along +z, and dividing by it widens the extent taken
    // at 1.
    projection[2][2] = (orthographic ? 2 : farPlane + nearPlane) / range;
    projection[3][2] = -(orthographic ? farPlane + nearPlane : 2 * farPlane * nearPlane) / range;
    projection[orthographic ? 3 : 2][3] = 1;
    return projection;
}

}  // namespace vx
