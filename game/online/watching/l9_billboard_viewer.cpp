/*
 * Moves a pressed banner before the camera and back, easing by a share of the remaining way each
 * frame. isViewing picks the direction, while isMoving stays set until the banner is home and its
 * text returns. The home position is read once at creation, so a press during the flight back
 * cannot shift it.
 */
#include "game/online/watching/l9_billboard_viewer.h"

#include "engine/render/camera.h"

namespace vx {

void L9_BillboardViewer::onCreate() {
    bannerObj = object().child("BandAD_S1");
    cameraObj = Camera::main()->object();
    prevPos = bannerObj->position();
}

void L9_BillboardViewer::onPointerDown() {
    prevRot = bannerObj->rotation();
    isMoving = isViewing = true;
    showText(false);
}

void L9_BillboardViewer::faceCamera() {
    // Within about 8 degrees of straight down, the world's up is nearly parallel to the view and
    // would leave the roll undefined.
    const bool isSeenFromAbove = cameraObj->forward().y < -0.99f;
    const Vec3 up = isSeenFromAbove ? cameraObj->up() : kUp;
    bannerObj->setRotation(lookRotation(cameraObj->position() - bannerObj->position(), up));
}

void L9_BillboardViewer::onUpdate() {
    if (isViewing) {
        const Vec3 beforeCamera = cameraObj->position() + cameraObj->forward();
        bannerObj->setPosition(lerp(bannerObj->position(), beforeCamera, deltaTime() * speed * 2));
        faceCamera();
    } else if (isMoving) {
        flyBack();
    }
}

void L9_BillboardViewer::flyBack() {
    constexpr float kArrived = 0.05f;
    const float share = deltaTime() * speed;
    bannerObj->setPosition(lerp(bannerObj->position(), prevPos, share));
    bannerObj->setRotation(slerp(bannerObj->rotation(), prevRot, share));
    // Easing only approaches its goal, so near enough must count as arrived.
    if (distance(bannerObj->position(), prevPos) >= kArrived) return;
    isMoving = false;
    showText(true);
}

}  // namespace vx
