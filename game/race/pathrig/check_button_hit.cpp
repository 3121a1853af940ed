/*
 * Casts a ray through the pointer in each update and notes what it hits.
 */
#include "game/race/pathrig/check_button_hit.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace vx {

void Check_Button_Hit::onUpdate() {
    MousePos = pointerPosition();
    // With several hits, the last one listed gives the name.
    for (const auto& hit : raycastAll(Camera::main()->screenRay(MousePos))) ButtonName = hit.object->name;
}

}  // namespace vx
