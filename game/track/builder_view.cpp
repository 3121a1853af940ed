/*
 * Eases the zoom camera towards the cells on offer, writes the turn's countdown, and converts
 * between pointer and world for dragging.
 */
#include "game/track/builder_view.h"

#include "engine/core/format.h"
#include "engine/input/input.h"
#include "game/track/candidate_cells.h"
#include "game/track/track_pieces.h"

namespace vx {

// The camera's own height is kept. With no cells the sums stay 0, so the latest piece's position
// is used and nothing is divided by a zero count.
Vec3 PositionZoomCamera(const Camera& zoomCamera, Vec3 zoomCamInitPos) {
    const Ref<Object> latest = findWithTag(kFixedTag);
    if (!latest) return zoomCamInitPos;
    const std::vector<Ref<Object>> cells = candidateCells();
    Vec3 sum = kZero;
    for (const Ref<Object>& cell : cells) sum += cell->position();
    const auto count = static_cast<float>(cells.size());
    return {sum.x > 0 ? sum.x / count : latest->position().x, zoomCamera.object().position().y,
            sum.z > 0 ? sum.z / count : latest->position().z};
}

void easeZoomCamera(Camera& zoomCamera, Vec3 zoomCamInitPos, float zoomLevel) {
    Object& eye = zoomCamera.object();
    eye.setPosition(lerp(eye.position(), PositionZoomCamera(zoomCamera, zoomCamInitPos), 3 * deltaTime()));
    // Covers an eighth of the gap each frame: from 0.25 towards 0.1 the first step gives 0.23125.
    zoomCamera.orthographicSize += (zoomLevel - zoomCamera.orthographicSize) / 8;
}

std::string turnTimerText(float timer) {
    return "Time to place token : <color=#ff0000>" + toText(roundToInt(timer)) + "</color> sec";
}

// The depth must be set first, because `underPointer` uses it. The offset keeps the object from
// jumping when it is grabbed off its centre.
void PointerDrag::grab(const Object& object) {
    depth_ = Camera::main()->worldToScreen(object.position()).z;
    offset_ = object.position() - underPointer();
}

Vec3 PointerDrag::position() const { return underPointer() + offset_; }

Vec3 PointerDrag::underPointer() const { return Camera::main()->screenToWorld({pointerPosition(), depth_}); }

}  // namespace vx
