// How a builder's board is looked at and handled: the camera that follows the work, and dragging under it.
#pragma once

#include "engine/render/camera.h"
#include "engine/scene/scene.h"

namespace vx {

inline constexpr float normalZoomLevel = 0.1f;
inline constexpr float undoZoomLevel = 0.25f;

/// Over the candidate cells, or else over the piece placed last, or else `zoomCamInitPos`.
Vec3 PositionZoomCamera(const Camera& zoomCamera, Vec3 zoomCamInitPos);
/// One frame's easing towards that place and towards the size `zoomLevel`.
void easeZoomCamera(Camera& zoomCamera, Vec3 zoomCamInitPos, float zoomLevel);

/// "Time to place token : ...", with the seconds in red.
std::string turnTimerText(float timer);

/// Keeps a dragged object at its depth, and at its offset from the pointer, as the main camera sees it.
class PointerDrag {
public:
    void grab(const Object& object);
    /// Where the pointer now holds the object.
    Vec3 position() const;

private:
    Vec3 underPointer() const;

    float depth_ = 0;
    Vec3 offset_ = kZero;
};

}  // namespace vx
