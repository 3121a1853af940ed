/*
 * Plays a looping motor and a separate gear click from two sources on the component's own object.
 * The motor starts at volume 0 on creation, and each update then eases its pitch and volume
 * towards targets read from the car.
 */
#include "content/car/engine_sound.h"

#include "content/sounds/sounds.h"
#include "engine/audio/audio_source.h"
#include "game/race/car/car_core.h"

namespace vx {
namespace {

constexpr float kIdleVolume = 0.25f;
constexpr float kDrivingVolume = 0.55f;
/// The share of the way to the wanted note that is made in a frame.
constexpr float kResponse = 0.12f;

}  // namespace

void EngineSound::onCreate() {
    gearBox_ = object().add<AudioSource>(soundClip(Sound::GearShift));
    motor_ = object().add<AudioSource>(soundClip(Sound::EngineIdle));
    motor_->loop = true;
    motor_->volume = 0;
    motor_->play();
}

void EngineSound::onUpdate() {
    if (std::exchange(gear_, car_->Gear_Multiplyer) != car_->Gear_Multiplyer) gearBox_->play();

    const bool running = timeScale() >= 1 && !car_->IsGameEnd;
    const bool driving = car_->isMoveUnderWay();
    // Third gear gives 1.85; reverse ignores the gear and stays at 1.25.
    const float revs = driving ? 1.25f + 0.2f * static_cast<float>(car_->IsRearGear ? 0 : gear_) : 1;
    motor_->pitch = lerp(motor_->pitch, revs, kResponse);
    motor_->volume = lerp(motor_->volume, !running ? 0 : driving ? kDrivingVolume : kIdleVolume, kResponse);
}

}  // namespace vx
