/*
 * Switches between the car's camera and the overview, and moves the overview with a two-finger
 * drag. The start of a drag stores the pointer and the camera's place, and each later movement is
 * measured from that pair.
 */
#include "game/race/control/map_over_camera.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/race/car/car_core.h"

namespace vx {
namespace {

/// Against the drag, so that the map follows the fingers.
constexpr float kDragFactor = -40;
constexpr float kMapHeight = 2;

}  // namespace

void MapOverCamera::SwitchCamera(bool IsMapCamera) {
    CarCamera->setActive(!IsMapCamera);
    if (IsMapCamera) MapOver_Camera->setRotation(CarCore::ins()->CP_Outer->rotation());
    MapOver_Camera->setActive(IsMapCamera);
}

void MapOverCamera::onUpdate() {
    // A single finger never moves the map. Of several, the last touch in the list decides the
    // phase.
    if (input().touches().size() < 2) return;
    const TouchPhase phase = input().touches().back().phase;
    if (phase == TouchPhase::Began) {
        hit_position = pointerPosition();
        camera_position = object().position();
    } else if (phase == TouchPhase::Moved) {
        MouseDrag(pointerPosition());
    }
}

void MapOverCamera::MouseDrag(Vec2 current_position) {
    const auto inWorld = [this](Vec2 pixel) { return Camera::main()->screenToWorld({pixel, camera_position.y}); };
    // Measured from the start of the drag and not from the last frame, so errors do not add up.
    const Vec3 place = camera_position + (inWorld(current_position) - inWorld(hit_position)) * kDragFactor;
    MapOver_Camera->setPosition({place.x, kMapHeight, place.z});
}

}  // namespace vx
