// The older handler of level 5's pit buttons. It leaves the car as it is: a tyre button changes the weather to suit
// those tyres, and the others only make their sound.
#pragma once

#include <string_view>

#include "engine/audio/clip.h"
#include "engine/scene/scene.h"

namespace vx {

class PitstopManager final : public Component {
public:
    /// Played on the audio source of its own object.
    ClipRef ChangeTyer_SFX, Fuel_SFX, Engine_SFX, Drive_SFX;

    /// "rain", "cloud", "sun", "fuel", "engine" or "drive".
    void PitStop_Btn(std::string_view BtnName);
};

}  // namespace vx
