#include "engine/platform/frame_change.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

/// Below these, a change cannot be seen.
constexpr float kVisiblePixels = 0.5f;
constexpr float kVisibleShades = 1.5f;
/// From these on, in each 1/60 s, a motion or fade is fast.
constexpr float kFastPixels = 1.5f;
constexpr float kFastShades = 8;
/// A slow motion is shown in steps of a whole pixel at least, which the eye can no more tell from a glide than half
/// ones: so the slowest, such as the menu's drifting camera, cost fewer frames.
constexpr float kSlowMotionStep = 1;

bool sameKind(const SurfaceItem& a, const SurfaceItem& b) {
    return a.kind == b.kind && a.layers == b.layers && a.castsShadow == b.castsShadow;
}

float shadesBetween(const SurfaceInstance& a, const SurfaceInstance& b) {
    const auto channels = [](Color one, Color other) {
        return std::max({std::abs(one.r - other.r), std::abs(one.g - other.g), std::abs(one.b - other.b),
                         std::abs(one.a - other.a)});
    };
    return 255 * std::max(channels(a.color, b.color), channels(a.emission, b.emission));
}

/// Where a point of the world lies on the screen, in pixels from the view's centre; none behind the eye. A point off
/// the screen is taken to its edge, for only what is in sight counts.
std::optional<Vec2> onScreen(const Mat4& viewProjection, Vec3 point, Vec2 halfSize) {
    const Vec4 clip = viewProjection * Vec4(point, 1);
    if (!(clip.w > 1e-4f)) return {};
    return glm::clamp(Vec2(clip) / clip.w, -1.f, 1.f) * halfSize;
}

Vec3 placed(const std::array<Vec3, 4>& placement, Vec3 point) {
    return placement[0] * point.x + placement[1] * point.y + placement[2] * point.z + placement[3];
}

/// The corners of the item's box in the world.
std::array<Vec3, 8> cornersOf(const SurfaceItem& item) {
    const Bounds& box = item.kind.mesh->bounds();
    std::array<Vec3, 8> corners;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                         corner & 4 ? box.max.z : box.min.z};
        corners[corner] = placed(item.instance.placement, point);
    }
    return corners;
}

/// How far down the shadows of a view may fall: the sun's direction, and the lowest point of what takes shadows.
struct ShadowFall {
    Vec3 toSun;
    float floor;
};

std::optional<ShadowFall> shadowFallOf(const WorldShot& shot) {
    const auto& air = shot.atmosphere;
    if (!air || !(air->shadowRange > 0)) return {};
    ShadowFall fall{glm::normalize(air->toSun), kLargestFloat};
    for (const SurfaceItem& item : shot.items) {
        if (!item.has(SurfaceKind::kShadowed)) continue;
        for (const Vec3& corner : cornersOf(item)) fall.floor = std::min(fall.floor, corner.y);
    }
    return fall;
}

/// Grows the change's area over the screen's pixels that the item covers, with its shadow when it casts one. A point
/// behind the eye spreads it over the whole screen.
void addArea(const SurfaceItem& item, const Mat4& viewProjection, const Rect& pixels, const ShadowFall* shadow,
             FrameChange& change) {
    if (!change.area) return;
    const Vec2 halfSize = pixels.size() / 2.f;
    const auto add = [&](Vec3 point) {
        // An earlier corner behind the eye has spread the change over the whole screen already.
        if (!change.area) return;
        const auto spot = onScreen(viewProjection, point, halfSize);
        if (!spot) return change.area.reset();
        change.area->min = glm::min(change.area->min, pixels.center() + *spot);
        change.area->max = glm::max(change.area->max, pixels.center() + *spot);
    };
    for (const Vec3& corner : cornersOf(item)) {
        add(corner);
        if (!shadow || !item.castsShadow || !change.area) continue;
        // A sun low enough would throw shadows too far to be worth following.
        if (shadow->toSun.y < 0.05f) return change.area.reset();
        // Where the ray from this corner away from the sun reaches the lowest thing that a shadow may fall on.
        add(corner - shadow->toSun * (std::max(corner.y - shadow->floor, 0.f) / shadow->toSun.y));
    }
}

/// The furthest that a corner of the item's box moved on the screen.
float pixelsMoved(const SurfaceItem& was, const Mat4& viewWas, const SurfaceItem& is, const Mat4& viewIs,
                  Vec2 halfSize) {
    const std::array<Vec3, 8> cornersWas = cornersOf(was);
    const std::array<Vec3, 8> cornersIs = cornersOf(is);
    float moved = 0;
    for (std::size_t corner = 0; corner < cornersIs.size(); ++corner) {
        const auto before = onScreen(viewWas, cornersWas[corner], halfSize);
        const auto after = onScreen(viewIs, cornersIs[corner], halfSize);
        if (before && after) moved = std::max(moved, glm::distance(*before, *after));
    }
    return moved;
}

bool sameSettings(const CameraShot& a, const CameraShot& b) {
    return a.pixels == b.pixels && a.background == b.background && a.backgroundColor == b.backgroundColor &&
           a.layers == b.layers && a.flags == b.flags && a.letters.size() == b.letters.size();
}

/// Adds what this camera shows of the items' changes. `shadow` is for the camera's shadows, if it shows any.
void compareItems(std::span<const SurfaceItem> drawn, std::span<const SurfaceItem> now, const CameraShot& was,
                  const CameraShot& is, const ShadowFall* shadow, FrameChange& change) {
    const bool turned = was.viewProjection != is.viewProjection;
    if (turned) change.area.reset();
    const Frustum sightWas(was.viewProjection);
    const Frustum sightIs(is.viewProjection);
    const Vec2 halfSize = is.pixels.size() / 2.f;
    for (std::size_t i = 0; i < now.size() && !change.abrupt; ++i) {
        const SurfaceItem& before = drawn[i];
        const SurfaceItem& after = now[i];
        if (!sameKind(before, after)) {
            change.abrupt = true;
        } else if ((turned || before.instance != after.instance) && (after.layers & is.layers) &&
                   (sightWas.touches(before) || sightIs.touches(after))) {
            change.shades = std::max(change.shades, shadesBetween(before.instance, after.instance));
            change.pixels =
                std::max(change.pixels, pixelsMoved(before, was.viewProjection, after, is.viewProjection, halfSize));
            addArea(before, was.viewProjection, was.pixels, shadow, change);
            addArea(after, is.viewProjection, is.pixels, shadow, change);
        }
    }
}

}  // namespace

bool worthDrawing(const FrameChange& change, double seconds) {
    if (change.abrupt) return true;
    if (change.pixels < kVisiblePixels && change.shades < kVisibleShades) return false;
    const auto steps = static_cast<float>(std::max(seconds * 60, 1.0));
    if (change.pixels >= kFastPixels * steps || change.shades >= kFastShades * steps) return true;
    // A little early, so that a screen of 60 Hz keeps an even beat.
    return seconds * kSlowMotionRate >= 0.9 && (change.pixels >= kSlowMotionStep || change.shades >= kVisibleShades);
}

FrameChange changeBetween(const WorldShot& drawn, const WorldShot& now) {
    FrameChange change;
    change.abrupt = drawn.cameras.size() != now.cameras.size() || drawn.items.size() != now.items.size() ||
                    drawn.atmosphere != now.atmosphere || drawn.held != now.held || drawn.revisions != now.revisions;
    // Found only when a camera with shadows is seen to need it, for it looks at every item.
    std::optional<std::optional<ShadowFall>> shadowFall;
    for (std::size_t camera = 0; camera < now.cameras.size() && !change.abrupt; ++camera) {
        const CameraShot& was = drawn.cameras[camera];
        const CameraShot& is = now.cameras[camera];
        if (!sameSettings(was, is)) {
            change.abrupt = true;
            break;
        }
        const bool showsShadows = is.flags & CameraShot::kShowsShadows;
        if (showsShadows && !shadowFall && was.viewProjection == is.viewProjection) shadowFall = shadowFallOf(now);
        const ShadowFall* shadow = showsShadows && shadowFall && *shadowFall ? &**shadowFall : nullptr;
        compareItems(drawn.items, now.items, was, is, shadow, change);
        compareItems(was.letters, is.letters, was, is, shadow, change);
    }
    if (change.abrupt) change.area.reset();
    return change;
}

}  // namespace vx
