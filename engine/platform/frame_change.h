// Whether a frame is worth drawing: one that would look like the last one shown is not drawn again, and slow motion
// far from the eye's notice is shown at a lower rate.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/surface_item.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"

namespace vx {

/// How a frame differs from the last one drawn.
struct FrameChange {
    /// Something came, went or changed otherwise than by moving or shading a little.
    bool abrupt = false;
    /// The furthest that a thing in view moved on the screen, in pixels.
    float pixels = 0;
    /// The largest change of a colour's channel, in steps of 1/255.
    float shades = 0;
    /// Where on the screen, in pixels, the things that changed lay and lie now, with the shadows that they cast; none
    /// when that may be anywhere. Empty while nothing changed.
    std::optional<Rect> area = Rect{Vec2(kLargestFloat), Vec2(-kLargestFloat)};
};

/// The frame rate of slow motion: of a camera that drifts, a sign that bobs, a glow that pulses.
inline constexpr double kSlowMotionRate = 10;

/// Whether a frame that differs by `change` from the last one drawn, `seconds` of the game's real time later, is drawn
/// now. Nothing is drawn until the change can be seen, then fast motion at once and slow motion at `kSlowMotionRate`,
/// in steps of a whole pixel at least.
bool worthDrawing(const FrameChange& change, double seconds);

/// What one camera sees, as far as it decides the picture.
struct CameraShot {
    /// Only while the frame in which it was gathered is under way.
    const Camera* camera = nullptr;
    Mat4 viewProjection{1};
    /// On the screen.
    Rect pixels;
    Camera::Background background = Camera::Background::Sky;
    Color backgroundColor;
    Layers layers = kAllLayers;
    enum Flag : unsigned { kMirrored = 1, kShowsShadows = 2, kShowsHaze = 4, kOrthographic = 8 };
    /// Of `Flag`.
    unsigned flags = 0;
    /// Its texts in the world, which are laid out for it.
    std::vector<SurfaceItem> letters;
};

/// What the cameras of a frame see.
struct WorldShot {
    std::vector<CameraShot> cameras;
    std::vector<SurfaceItem> items;
    std::optional<Atmosphere> atmosphere;
    /// The meshes and textures that the items point to, with each texture's revision, so that none of them is taken
    /// for another that comes to lie at the same address.
    std::vector<std::shared_ptr<const void>> held;
    std::vector<std::uint64_t> revisions;
};

FrameChange changeBetween(const WorldShot& drawn, const WorldShot& now);

}  // namespace vx
