// The ways out of a garage.
#pragma once

#include "engine/scene/component.h"

namespace vx {

class GarageActions final : public Component {
public:
    /// Back to the menu if the garage was opened from there, and else on to an online race.
    void Race_Btn();
    /// Saves the profile, and with it the school's loadout, first.
    void LoadLevel(int LevelNo);
};

}  // namespace vx
