// The spare tank of driving-school level 4. A press on the tank shows its button, and the button pours; the tank never
// runs out.
#pragma once

#include "engine/input/pointer_handler.h"
#include "engine/scene/scene.h"

namespace vx {

class L4_SpareTankButton final : public Component, public PointerHandler {
public:
    static constexpr float kFuelUnits = 5;

    Ref<Object> SpareTank_Button;

    void SpareTank_Btn();

private:
    void onPointerUp() override { toggleButton(); }
    void toggleButton() { SpareTank_Button->setActive(!SpareTank_Button->activeSelf()); }
};

}  // namespace vx
