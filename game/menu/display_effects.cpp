/*
 * Does the frame-by-frame work of four independent components: a frame-rate text, a spinning
 * object, a sliding texture and a picture taker.
 */
#include "game/menu/display_effects.h"

#include "engine/core/format.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"

namespace vx {
namespace {

constexpr float kSpinSpeed = 100;
constexpr int kSides = 6;

}  // namespace

void FPScount::onCreate() { display().targetFrameRate = 60; }

void FPScount::onStart() {
    UI = object().get<Text>();
    Check_FPS();
}

void FPScount::onUpdate() {
    T += deltaTime();
    if (T <= 1) return;
    Check_FPS();
    T = 0;
}

void FPScount::Check_FPS() { UI->text = toText(static_cast<int>(1 / std::max(display().lastFrameSeconds, 0.001))); }

void Rotate::onUpdate() {
    // Wrapping keeps the angle small, so it does not lose precision over a long run.
    angle.y = wrapAngle(angle.y + kSpinSpeed * deltaTime());
    object().setAngles(angle);
}

void scrolling::onLateUpdate() {
    object().get<MeshRenderer>().material().offset = {runtime().clock().scaled * scrollSpeed, 0};
}

// A Case_No outside 0 to 5 switches this off. CarAngle is not wrapped, so a second round gets new
// file names.
void Ad_ScreenShot::onUpdate() {
    if (!keyReleased(Key::Right) || Case_No < 0 || Case_No >= kSides) return;
    Car->setAngles({0, CarAngle, 0});
    Case_No = (Case_No + 1) % kSides;
    CarAngle += 360.f / kSides;
    display().capture(Car_Name + "_" + toText(CarAngle) + ".png");
}

}  // namespace vx
