/*
 * Draws the scene in two steps: gathering walks the objects into a shot of surfaces, atmosphere
 * and one entry per camera, and drawing renders that shot into a framebuffer. Drawing moves the
 * shot into drawn_ and leaves an empty one, so each draw needs a gathering before it. Within a
 * draw the shadow map comes first, then each camera in turn culls, sorts and paints the shared
 * surfaces. Pointers to the items run through all the sorting, so the shot must stay unchanged
 * until the last camera is done.
 */
#include "engine/platform/world_renderer.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace vx {
namespace {

constexpr Color kEmptyBackground = Color::hex(0x0E1420);

bool fillsTheScreen(const Camera& camera) {
    return camera.background != Camera::Background::None && camera.viewport == Rect{{0, 0}, {1, 1}};
}

/// Without those that a later one covers.
std::vector<Ref<Camera>> camerasToDraw() {
    std::vector<Ref<Camera>> cameras;
    for (const Ref<Camera>& camera : Camera::all()) {
        // A full-screen camera with a background paints over all before it, so the list starts
        // anew. One without a background keeps them, as it only clears depth.
        if (fillsTheScreen(*camera)) cameras.clear();
        if (!camera->pixelRect().empty()) cameras.push_back(camera);
    }
    return cameras;
}

void clearTo(Color color) {
    glClearColor(color.r, color.g, color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void scissorTo(PixelSize low, PixelSize extent) { glScissor(low.x, low.y, extent.x, extent.y); }

/// Whole pixels.
PixelSize lowOf(const Rect& area) { return glm::floor(area.min); }
// Rounded outwards so that no touched pixel is lost: 10.4 to 20.2 gives a low of 10 and an extent
// of 11. An inverted area gives 0, since glScissor refuses negative sizes.
PixelSize extentOf(const Rect& area) { return glm::max(PixelSize(glm::ceil(area.max)) - lowOf(area), 0); }

void beginView(const Camera& camera, PixelSize size, Color haze, const std::optional<Rect>& area) {
    // Both edges are rounded, not the width, so neighbouring views meet without a gap: 1281 pixels
    // split at 0.5 become 0 to 641 and 641 to 1281.
    const PixelSize low = glm::round(camera.viewport.min * Vec2(size));
    const PixelSize extent = PixelSize(glm::round(camera.viewport.max * Vec2(size))) - low;
    glViewport(low.x, low.y, extent.x, extent.y);
    // The viewport does not limit glClear, but the scissor does; without it one camera's clear
    // would wipe its neighbours.
    const Rect clip = Rect{Vec2(low), Vec2(low + extent)}.intersected(area.value_or(Rect{{0, 0}, Vec2(size)}));
    scissorTo(lowOf(clip), extentOf(clip));
    setGlFeature(GL_SCISSOR_TEST, extent != size || area);
    if (camera.background == Camera::Background::None) return glClear(GL_DEPTH_BUFFER_BIT);
    clearTo(camera.background == Camera::Background::Sky ? haze : camera.backgroundColor);
}

/// Keeps each kind together and puts near and small things first, so that what they hide is never shaded.
void orderFrontToBack(SurfaceItems& items, Vec3 eye) {
    struct Group {
        float reach = kLargestFloat;
        std::span<const SurfaceItem*> members;
    };
    // Measured to the far side of the item, so a large ground comes late even when the eye is
    // close to it: distance 10 and radius 500 give 510, a car at 20 with radius 3 gives 23.
    const auto reachOf = [eye](const SurfaceItem* item) { return glm::distance(item->center, eye) + item->radius; };
    std::vector<Group> groups;
    for (auto first = items.begin(); first != items.end();) {
        const auto end = std::find_if(first, items.end(), [&](auto* item) { return item->kind != (*first)->kind; });
        Group& group = groups.emplace_back(Group{.members = {first, end}});
        for (const SurfaceItem* item : group.members) group.reach = std::min(group.reach, reachOf(item));
        first = end;
    }
    std::ranges::stable_sort(groups, {}, &Group::reach);
    SurfaceItems ordered;
    for (const Group& group : groups) ordered.insert(ordered.end(), group.members.begin(), group.members.end());
    items = std::move(ordered);
}

void orderBackToFront(SurfaceItems& items, Vec3 eye, Vec3 forward) {
    // The largest depth along the view comes first. An item's nearer moves it later in the order:
    // depth 30 with nearer 12 counts as 18 and is painted after one at 20. Equal ones keep their
    // order.
    std::ranges::stable_sort(items, std::greater(), [=](const SurfaceItem* item) {
        return glm::dot(item->center - eye, forward) - item->nearer;
    });
}

}  // namespace

void WorldRenderer::gather() {
    painter_.sweep();
    shot_ = {};
    texts_.clear();
    const std::vector<Ref<Camera>> cameras = camerasToDraw();
    if (!cameras.empty()) {
        for (const Object* root : runtime().scene().roots()) gather(*root);
    }
    for (const Ref<Camera>& camera : cameras) {
        CameraShot& shot =
            shot_.cameras.emplace_back(CameraShot{.camera = camera.get(),
                                                  .viewProjection = camera->projectionMatrix() * camera->viewMatrix(),
                                                  .pixels = camera->pixelRect(),
                                                  .background = camera->background,
                                                  .backgroundColor = camera->backgroundColor,
                                                  .layers = camera->layers,
                                                  .flags = (camera->mirrored ? CameraShot::kMirrored : 0u) |
                                                           (camera->showsShadows ? CameraShot::kShowsShadows : 0u) |
                                                           (camera->showsHaze ? CameraShot::kShowsHaze : 0u) |
                                                           (camera->orthographic ? CameraShot::kOrthographic : 0u)});
        // Letters are laid out anew for each camera whose layers include the text, so the walk
        // that collects the texts must come first.
        for (const Text3D* text : texts_) {
            if (text->layers & camera->layers) worldText_.append(shot.letters, *text, *camera);
        }
    }
}

void WorldRenderer::draw(GLuint framebuffer, PixelSize size, const Quality& quality, const std::optional<Rect>& area) {
    const SurfaceItems all = groupedByKind();
    const std::vector<CameraShot>& cameras = shot_.cameras;
    glEnable(GL_DEPTH_TEST);
    // Equal depth must pass, because the sky is drawn at exactly the depth the clear leaves
    // behind.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    SurfaceView view{.atmosphere = shot_.atmosphere.value_or(Atmosphere()), .quality = quality};
    // The map follows the first camera that wants it; the others share it.
    const auto shadowed =
        std::ranges::find_if(cameras, [](const CameraShot& shot) { return shot.camera->showsShadows; });
    if (shadowed != cameras.end() && quality.shadowSize > 0 && view.atmosphere.shadowRange > 0) {
        view.shadows = shadowMap_.update(all, *shadowed->camera, view, painter_);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (area) scissorTo(lowOf(*area), extentOf(*area));
    setGlFeature(GL_SCISSOR_TEST, area.has_value());
    // A camera that fills the screen can only stand first, since camerasToDraw drops those before
    // it.
    if (cameras.empty() || !fillsTheScreen(*cameras.front().camera)) clearTo(kEmptyBackground);
    for (const CameraShot& shot : cameras) {
        beginView(*shot.camera, size, view.atmosphere.haze, area);
        drawCamera(shot, all, view, area);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    drawn_ = std::move(shot_);
    shot_ = {};
}

void WorldRenderer::gather(const Object& object) {
    if (!object.activeSelf()) return;
    for (const auto& owned : object.components()) {
        const Component& component = *owned;
        if (!component.isLive()) continue;
        // Far cheaper than a cast, for the thousands of components in a race.
        const std::type_info* type = &typeid(component);
        if (type == &typeid(MeshRenderer)) {
            gather(static_cast<const MeshRenderer&>(component));
        } else if (type == &typeid(Text3D)) {
            texts_.push_back(static_cast<const Text3D*>(&component));
        } else if (type == &typeid(Environment) && !shot_.atmosphere) {
            // The first live environment on the walk sets the atmosphere; later ones are ignored.
            shot_.atmosphere = static_cast<const Atmosphere&>(static_cast<const Environment&>(component));
        }
    }
    for (const Object* child : object.childList()) gather(*child);
}

void WorldRenderer::gather(const MeshRenderer& renderer) {
    if (!renderer.mesh) return;
    const auto& slots = renderer.mesh->geometry().slots;
    const int lastSlot = static_cast<int>(slots.size()) - 1;
    for (int slot = 0; slot < renderer.slotCount() && lastSlot >= 0; ++slot) {
        const MaterialRef& material = renderer.sharedMaterial(slot);
        // Slots past the mesh's last draw that last part again, as decals: with 2 mesh slots and 3
        // on the renderer, slot 2 paints part 1 a second time.
        const int drawn = std::min(slot, lastSlot);
        if (!material || material->color.a <= 0 || slots[drawn].empty()) continue;
        SurfaceItem& item =
            shot_.items.emplace_back(painter_.prepare(renderer.mesh, drawn, *material, renderer.object().pose()));
        shot_.held.push_back(renderer.mesh);
        if (material->texture) {
            shot_.held.push_back(material->texture);
            shot_.revisions.push_back(material->texture->revision());
        }
        if (slot > lastSlot) item.kind.features |= SurfaceKind::kDecal;
        if (renderer.receivesShadow && !material->unlit) item.kind.features |= SurfaceKind::kShadowed;
        item.layers = renderer.layers;
        item.castsShadow = renderer.castsShadow && !item.has(SurfaceKind::kSeeThrough | SurfaceKind::kDecal);
    }
}

SurfaceItems WorldRenderer::groupedByKind() const {
    // The map makes each kind one unbroken run, as orderFrontToBack needs, and the gathering order
    // is kept within it.
    std::map<SurfaceKind, SurfaceItems> kinds;
    for (const SurfaceItem& item : shot_.items) kinds[item.kind].push_back(&item);
    SurfaceItems grouped;
    for (const auto& [kind, items] : kinds) grouped.insert(grouped.end(), items.begin(), items.end());
    return grouped;
}

namespace {

/// What the camera sees of the screen's `area`, which is not empty: its view and projection, narrowed.
Mat4 narrowedTo(const Rect& seen, const CameraShot& shot) {
    // The area's corners, from -1 to 1 over the camera's pixels.
    const Vec2 low = (seen.min - shot.pixels.min) / shot.pixels.size() * 2.f - 1.f;
    const Vec2 high = (seen.max - shot.pixels.min) / shot.pixels.size() * 2.f - 1.f;
    Mat4 narrowing(1);
    // Stretches the seen part to -1 to 1: for the right half of the view, low 0 and high 1 give a
    // scale of 2 and a shift of -1, so 0 goes to -1 and 1 stays 1.
    narrowing[0][0] = 2 / (high.x - low.x);
    narrowing[1][1] = 2 / (high.y - low.y);
    narrowing[3][0] = -(high.x + low.x) / (high.x - low.x);
    narrowing[3][1] = -(high.y + low.y) / (high.y - low.y);
    return narrowing * shot.viewProjection;
}

}  // namespace

// The view is a copy, so what is set for this camera does not reach the next.
void WorldRenderer::drawCamera(const CameraShot& shot, const SurfaceItems& all, SurfaceView view,
                               const std::optional<Rect>& area) {
    const Camera& camera = *shot.camera;
    const Vec3 forward = camera.object().forward();
    view.viewProjection = shot.viewProjection;
    // An orthographic camera sees along parallel lines, so its eye is set back by the far plane's
    // distance: with 100, a thing 5 ahead on the axis is 105 away.
    view.eye = camera.object().position() - (camera.orthographic ? forward * camera.farPlane : kZero);
    view.hazy = camera.showsHaze && !camera.orthographic;
    view.mirrored = camera.mirrored;
    if (!camera.showsShadows) view.shadows.reset();

    // Only what lies in the area is worth the work.
    const Rect seen = area ? area->intersected(shot.pixels) : shot.pixels;
    // Also keeps narrowedTo from dividing by zero.
    if (seen.empty()) return;
    // Narrowed for culling only; drawing keeps the full projection and the scissor cuts it.
    const Frustum frustum(area ? narrowedTo(seen, shot) : view.viewProjection);
    SurfaceItems solid, decals, seeThrough;
    const auto sortOut = [&](const SurfaceItem& item) {
        if (!(item.layers & camera.layers) || !frustum.touches(item)) return;
        (item.has(SurfaceKind::kSeeThrough) ? seeThrough
         : item.has(SurfaceKind::kDecal)    ? decals
                                            : solid)
            .push_back(&item);
    };
    for (const SurfaceItem* item : all) sortOut(*item);
    for (const SurfaceItem& item : shot.letters) sortOut(item);
    orderFrontToBack(solid, view.eye);
    // Back into the scene's order, in which later paint covers earlier.
    std::ranges::sort(decals);
    std::ranges::sort(seeThrough);
    orderBackToFront(seeThrough, view.eye, forward);

    glDisable(GL_BLEND);
    painter_.draw(solid, view);
    painter_.draw(decals, view);
    // The sky and see-through surfaces are tested against depth but do not write it, so they
    // cannot hide one another.
    glDepthMask(GL_FALSE);
    if (camera.background == Camera::Background::Sky && !camera.orthographic) drawSky(camera, view);
    glEnable(GL_BLEND);
    painter_.draw(seeThrough, view);
    // Must be on again before the next camera, as glClear leaves depth alone while the mask is
    // off.
    glDepthMask(GL_TRUE);
}

/// After the solid world and at the very back, so only the pixels that are left are shaded.
void WorldRenderer::drawSky(const Camera& camera, SurfaceView view) {
    if (!sky_ || !sky_->suits(view.atmosphere)) sky_.emplace(view.atmosphere);
    const Pose around{camera.object().position(), kNoRotation, Vec3(camera.farPlane / 2)};
    const SurfaceItem dome =
        painter_.prepare(sky_->mesh, Sky::kDomeSlot, {.texture = sky_->panorama, .unlit = true}, around);
    const SurfaceItem hills =
        painter_.prepare(sky_->mesh, Sky::kHillsSlot, {.unlit = true, .transparent = true}, around);
    view.quality.anisotropy = 1;
    // Every sky fragment gets depth 1, which passes only where nothing solid was drawn.
    glDepthRangef(1, 1);
    painter_.draw({&dome}, view);
    glEnable(GL_BLEND);
    painter_.draw({&hills}, view);
    glDepthRangef(0, 1);
}

}  // namespace vx
