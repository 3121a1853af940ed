// A row of fires that light one after another along a path: the hazard of the second lesson, which the menu also shows
// with that level's video. The fires are this object's children, and it must have no others.
#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace vx {

class Fire_Controller : public Component {
public:
    static Ref<Fire_Controller> ins() { return instanceOf<Fire_Controller>(); }

    /// A second call while the fire spreads makes it spread twice as fast.
    void Activate_Fire();
    void deactivate();

    /// The move presses that the car has counted.
    int Fire_Btn_Count = 0;
    Prefab Fire;
    /// The cells on which fires appear, in the order in which they light.
    std::vector<Ref<Object>> Fire_Path;
    /// Seconds between two fires.
    float ExpireTime = 1;

private:
    void onStart() override;
    Routine Fire_Call();

    /// The next fire to light.
    int CurruntChild = 0;
    int LastChild = 0;
    bool StopFire = false;
};

}  // namespace vx
