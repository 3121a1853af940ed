// The first tutorial's overview of the track, which two fingers drag about. It sits on the overview camera.
#pragma once

#include "engine/scene/scene.h"

namespace vx {

class MapOverCamera final : public Component {
public:
    static Ref<MapOverCamera> ins() { return instanceOf<MapOverCamera>(); }

    Ref<Object> CarCamera, MapOver_Camera;

    void SwitchCamera(bool IsMapCamera);

private:
    void onUpdate() override;
    void MouseDrag(Vec2 current_position);

    /// The pointer and the camera, when the drag began.
    Vec2 hit_position{0};
    Vec3 camera_position = kZero;
};

}  // namespace vx
