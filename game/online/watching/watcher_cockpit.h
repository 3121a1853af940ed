// The cockpit from which a spectator looks out of a racer's car. There is one, which stands in for whichever car is
// chosen: it takes that car's pose, its colour, and the figures that its racer publishes.
#pragma once

#include <vector>

#include "contract/room_state.h"
#include "engine/render/caption.h"
#include "engine/scene/scene.h"

namespace vx {

class Image;
class MeshRenderer;
class MultiplayerOpponent;

class SpectatorCockpit final : public Component {
public:
    static constexpr float kWheelTilt = 22;

    /// Their first materials take the racer's colour.
    std::vector<Ref<MeshRenderer>> paintwork;
    Ref<Object> cameraAnchor;
    /// Holds the three lamps of motor damage, its children, which `motorLamps` names in that order.
    Ref<Object> Gear_Box;
    std::vector<Ref<Object>> motorLamps;
    Ref<Object> steeringWheel;
    Ref<Caption> GearText, SpeedText, FuelText;
    /// The "Spin" of each spins.
    Ref<Object> leftTyre, rightTyre;
    /// On the canvas, with the icon.
    Ref<Object> innerStratpart;
    Ref<Image> innerStratpartIcon;

    /// Once a frame.
    void mirror(const MultiplayerOpponent& car);

private:
    void onDisable() override;
    void showGauges(const RoomPlayer& racer);
    void showStratPart(const MultiplayerOpponent& car);
    void roll();

    float lastRot = 0;
};

}  // namespace vx
