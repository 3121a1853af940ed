// On a billboard of the spectator's track. While it is pressed its banner, "BandAD_S1", hangs before the camera;
// afterwards the banner flies back.
#pragma once

#include "engine/input/pointer_handler.h"
#include "engine/scene/scene.h"

namespace vx {

class L9_BillboardViewer final : public Component, public PointerHandler {
public:
    /// The banner is away from its place, or on its way back.
    bool isMoving = false;

    /// So that it can be read, also by a camera that looks straight down.
    void faceCamera();

private:
    /// The share of the way back that is covered in a second; the way to the camera goes twice as fast.
    static constexpr float speed = 5;

    void onCreate() override;
    void onUpdate() override;
    void onPointerDown() override;
    void onPointerUp() override { isViewing = false; }
    void flyBack();
    void showText(bool shown) { bannerObj->child("BillBoard_Txt").setActive(shown); }

    bool isViewing = false;
    Ref<Object> bannerObj, cameraObj;
    Vec3 prevPos = kZero;
    Quat prevRot = kNoRotation;
};

}  // namespace vx
