// The cockpit, top and pit views, and the mirror looks.
#include "game/race/car/car_core.h"
#include "game/race/control/race_display.h"

namespace vx {
namespace {

constexpr float kMirrorYaw = 30;

}  // namespace

void CarCore::toggleView() {
    IsInnerView = !IsInnerView;
    showBody(IsInnerView);
    hud().Show_Tv(IsInnerView);
}

void CarCore::showBody(bool outer) {
    CarBodyInner->setActive(!outer);
    CarBodyOuter->setActive(outer);
}

bool CarCore::lookInMirror(const std::string& ButtonName) {
    const float yaw = ButtonName == "LeftMirror" ? -kMirrorYaw : ButtonName == "RightMirror" ? kMirrorYaw : 0;
    if (yaw == 0 && ButtonName != "ResetMirror") return false;
    CP_Inner->setLocalAngles({kViewPointPitch, yaw, 0});
    IsMirrorLook = yaw != 0;
    return true;
}

void CarCore::endLookOn(const std::string& ButtonName) {
    if (ButtonName == "ResetMirror") lookInMirror(ButtonName);
}

const Object& CarCore::viewPoint() const { return IsInnerView ? *CP_Outer : PitStopView ? *CP_Pit : *CP_Inner; }

void CarCore::stepCamera() {
    if (IsInnerView && camera_.dragTopView(*CarCamera, RotationAngle_WP)) return;
    // From the cockpit the driver watches the car swing round, and only then follows it.
    const float turnRate = IsInnerView ? 10 : PitStopView ? 5 : IsRotating ? 0 : 10;
    camera_.follow(*CarCamera, viewPoint(), turnRate);
}

}  // namespace vx
