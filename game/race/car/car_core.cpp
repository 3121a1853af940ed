// Start-up, the frame loop, the keyboard and the dashboard's figures.
#include "game/race/car/car_core.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/format.h"
#include "engine/input/input.h"
#include "game/app/comunication.h"
#include "game/race/control/race_display.h"
#include "game/race/pathrig/path_follow.h"

namespace vx {
namespace {

constexpr float kWheelSpinPerFrame = 10;
/// By the damage before the crash.
constexpr std::array kDamageTexts{"Lose Ability to Speed UP in Lane Shift", "Lose Ability to Speed DOWN in Lane Shift",
                                  "Lane Shift is No more Available"};
// Must equal the number of entries in `kDamageTexts`, because `damageMotor` clamps its index to
// one less than this.
constexpr int kWorstDamage = 3;
/// Seconds.
constexpr float kOthersLogInterval = 0.25f;

}  // namespace

// The fuel is taken from the parameter because `rules_` is declared later and is not yet built at
// that point.
CarCore::CarCore(const CarRules& rules) : Allowed_Move_Count(rules.fuel), rules_(rules), camera_(rules.camera) {}

// Dereferenced unchecked, so the display has to exist before `onStart`, which already writes the
// fuel figure to it.
RaceDisplay& CarCore::hud() { return *RaceDisplay::ins(); }

GameStats& CarCore::stats() { return app().gameStats; }

void CarCore::onStart() {
    // A crash slows time, so a scene entered from one would otherwise begin in slow motion.
    setTimeScale(1);
    CrashCamera->setActive(false);
    CarCamera->setActive(true);
    Crash_SFX->stop();
    setGear(Gear_Multiplyer);
    UpdateGear();
    showFuel();
}

void CarCore::onUpdate() {
    if (IsRotating) {
        // The step is a share of what remains, so the turn slows towards its end and never quite
        // lands. At easing 6 and 60 frames a second, a 60 degree turn moves 6 degrees, then 5.4.
        // `standAt` later sets the exact yaw.
        object().setRotation(slerp(object().rotation(), euler(0, Rotate_Angle, 0), rules_.turnEasing * deltaTime()));
    }
    if (IsTyerTurning) Rotate_Tires(IsLeftTyer);
    if (IsGameEnd) CarBodyOuter->setPosition(CarBodyOuter->position() + CarBodyOuter->forward() * deltaTime());
    if (IsMIOn) runTurnTimer();
    if (!PitStopView) readKeys();
    logTurnState();
}

std::string CarCore::turnState() const {
    const Vec3 at = cellPosition();
    std::string others;
    for (const Ref<Object>& rival : findAllWithTag("robo")) {
        others += fmt::format("{}{:.3f}:{:.3f}", others.empty() ? "" : ",", rival->position().x, rival->position().z);
    }
    // Keep " others=" as the last word: `logTurnState` cuts the line there to tell the car's own
    // state from that of its rivals.
    return fmt::format(
        "Turn state: x={:.3f} y={:.3f} z={:.3f} yaw={:.1f} gear={} start_gear={} fuel={} damage={} moves={} "
        "ready={:d} paused={:d} crash_panel={:d} pit={:d} top_view={:d} over={:d}{} others={}",
        at.x, at.y, at.z, Rotate_Angle, Gear_Multiplyer, CG, Allowed_Move_Count, CrashCount, MoveCounter,
        acceptsPress("F"), timeScale() < 1, IsCrashPanelActive, PitStopView, IsInnerView, over_ || IsGameEnd,
        turnStateTail(), others.empty() ? "-" : others);
}

void CarCore::logTurnState() {
    // A crash slows time down until the player answers, so a turn that it cut short still runs under the panel.
    const bool waits = !isMoveUnderWay() && (IsCrashPanelActive || (!IsRotating && !IsCrashed));
    // While `IsCrashed` is set without the crash panel, as in the start countdown, nothing is
    // written.
    if (!waits) return;
    std::string state = turnState();
    if (state == loggedState_) return;
    // The others' places change in every frame of their moves: those alone are written a few times a second.
    const std::size_t others = state.rfind(" others=");
    // Before the first line `loggedState_` is empty, `rfind` finds nothing and the comparison
    // differs, so the first state is written at once.
    const bool ownChanged = loggedState_.compare(0, loggedState_.rfind(" others="), state, 0, others) != 0;
    // A skipped state is not stored, so the next frame compares with the last written line again
    // and the change still gets out once the interval is over.
    if (!ownChanged && timeSinceSceneLoad() - loggedAt_ < kOthersLogInterval) return;
    logInfo(state);
    loggedState_ = std::move(state);
    loggedAt_ = timeSinceSceneLoad();
}

void CarCore::onLateUpdate() {
    if (CarMovement_SCR->IsMoving) {
        Tyer_L->child("Spin").rotate({kWheelSpinPerFrame, 0, 0});
        Tyer_R->child("Spin").rotate({-kWheelSpinPerFrame, 0, 0});
    }
    // The step grows with the age of the scene: at a factor of 0.05 it is 1 a frame after 20
    // seconds and 5 after 100.
    if (StartRolling) CarBodyOuter->child("Car").rotate({0, -rules_.rollFactor * timeSinceSceneLoad(), 0});
    // Comes after `onUpdate` has turned the car, so the camera follows this frame's heading and
    // not the previous one.
    stepCamera();
}

void CarCore::readKeys() {
    readDrivingKeys();
    if (keyReleased(Key::Tab)) Steering_Btn_Call("SP");
    if (IsCrashPanelActive) readCrashKeys();
}

void CarCore::readDrivingKeys() {
    const auto onRelease = [this](Key key, const char* button, bool allowed = true) {
        if (!keyReleased(key)) return;
        if (allowed) {
            Steering_Btn_Call(button);
        } else {
            onKeyRefused(button);
        }
    };
    onRelease(Key::W, "F");
    onRelease(Key::A, "L2", IsTurnAllowed);
    onRelease(Key::D, "R2", IsTurnAllowed);
    onRelease(Key::Q, "L1", IsLaneShiftAllowed);
    onRelease(Key::E, "R1", IsLaneShiftAllowed);
    onRelease(Key::R, "S");
    onRelease(Key::F, "B");
    onRelease(Key::Space, "TV");
    if (keyPressed(Key::Z)) Steering_Btn_Call("LeftMirror");
    if (keyPressed(Key::X)) Steering_Btn_Call("RightMirror");
    // Letting go of either mirror key ends the look, even if the other is still held.
    if (keyReleased(Key::Z) || keyReleased(Key::X)) Steering_Btn_Call("ResetMirror");
}

void CarCore::readCrashKeys() {
    // Only the first pair is spelt out: the list's type is deduced from it and the braced ones
    // convert to it.
    for (const auto& [key, answer] : {std::pair{Key::Left, "l"}, {Key::Right, "r"}, {Key::Up, "f"}}) {
        if (keyReleased(key)) hud().Rotate_After_Crash(answer);
    }
}

// Both counters start at 1, so there is no division by zero. A first move of 3 cells shows (1 + 3)
// / 2 * 100 = 200; a turn that then times out adds 0 cells and shows 133.
void CarCore::Calculate_Speed(int CurruntSpaces) {
    No_Of_Spaces_Moved += static_cast<float>(CurruntSpaces);
    Moves_Count += 1;
    Speed = No_Of_Spaces_Moved / Moves_Count * 100;
    hud().HUD_Speedometer_text.show(fixedText(Speed, 0));
    MaxSpeedInLap = std::max(MaxSpeedInLap, static_cast<int>(Speed));
}

void CarCore::damageMotor() {
    // The text is chosen before the count goes up: the first crash reads entry 0 and leaves the
    // damage at 1. From the third on it stays at entry 2 and damage 3, and the lane shift buttons
    // go.
    hud().showCrashMessage(kDamageTexts[std::clamp(CrashCount, 0, kWorstDamage - 1)]);
    hud().Activate_Crash_Panel(true);
    CrashCount = std::min(CrashCount + 1, kWorstDamage);
    if (CrashCount == kWorstDamage) Deativate_Steering_Btn(kLaneShiftButtons, false);
    hud().GearBox_UI(CrashCount);
}

void CarCore::showFuel() { hud().Fuel_Indicator_Text.show(toText(Allowed_Move_Count)); }

}  // namespace vx
