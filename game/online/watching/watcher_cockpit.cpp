/*
 * Copies the watched car's pose first, because roll steers the wheels by how far the cockpit's own
 * yaw has changed since it last ran. The gauges, lamps and paint come from the racer's published
 * properties, and are left alone while the car has no racer.
 */
#include "game/online/watching/watcher_cockpit.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/online/car_colors.h"
#include "game/online/online_session.h"
#include "game/online/race/multiplayer_opponent.h"
#include "game/online/race/race_keys.h"

namespace vx {
namespace {

constexpr float kSpinPerFrame = 10;
constexpr float kSteerAngle = 15;
/// A car that turns less in a frame drives straight.
constexpr float kLeastTurn = 0.25f;
constexpr float kSteerRate = 5;
constexpr float kWheelRatio = -1.5f;

}  // namespace

void SpectatorCockpit::mirror(const MultiplayerOpponent& car) {
    object().setPosition(car.object().position()).setRotation(car.object().rotation());
    if (const RoomPlayer* racer = car.RoomPlayerRef()) showGauges(*racer);
    showStratPart(car);
    if (!car.IsOnDestination(MultiplayerOpponent::kArrived)) roll();
}

void SpectatorCockpit::onDisable() {
    // The part sits on the canvas, so switching off the cockpit would leave it showing.
    if (innerStratpart) innerStratpart->setActive(false);
}

void SpectatorCockpit::showGauges(const RoomPlayer& racer) {
    for (const Ref<MeshRenderer>& part : paintwork) part->material().color = ColorAt(colorNumberOf(racer));
    const RoomProperties& figures = racer.properties;
    GearText->text = gearText(figures.getInt(playerKeys::kGear, 1));
    FuelText->text = toText(figures.getInt(playerKeys::kFuel));
    SpeedText->text = toText(figures.getInt(playerKeys::kSpeed));
    const int motor = figures.getInt(playerKeys::kMotor);
    // A figure below 0 or above the number of lamps leaves them as they were. Otherwise that many
    // light up from the first: 2 of three gives on, on, off.
    if (motor < 0 || motor > std::ssize(motorLamps)) return;
    int lit = 0;
    for (const Ref<Object>& lamp : motorLamps) lamp->setActive(lit++ < motor);
}

void SpectatorCockpit::showStratPart(const MultiplayerOpponent& car) {
    innerStratpart->setActive(car.stratPartImg && car.stratPartTime < MultiplayerOpponent::kStratPartSeconds);
    innerStratpartIcon->texture = car.stratPartImg;
}

void SpectatorCockpit::roll() {
    leftTyre->child("Spin").rotate({kSpinPerFrame, 0, 0});
    rightTyre->child("Spin").rotate({-kSpinPerFrame, 0, 0});

    const float yaw = object().yaw();
    const float turned = deltaAngle(std::exchange(lastRot, yaw), yaw);
    const float steer = std::abs(turned) > kLeastTurn ? std::copysign(kSteerAngle, turned) : 0;
    // A turn eases in, by 0.1 of the remaining way in a frame of 0.02 s; driving straight snaps
    // everything back at once.
    const float share = steer == 0 ? 1 : deltaTime() * kSteerRate;
    const auto ease = [share](Object& part, Quat goal) {
        part.setLocalRotation(slerp(part.localRotation(), goal, share));
    };
    ease(*leftTyre, euler(0, steer, 0));
    ease(*rightTyre, euler(0, steer, 0));
    // Steering by 15 rolls the wheel by 22.5 with the opposite sign, while its tilt stays fixed.
    ease(*steeringWheel, euler(kWheelTilt, 0, steer * kWheelRatio));
}

}  // namespace vx
