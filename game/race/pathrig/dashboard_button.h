// A 3D button of the cockpit. It only names a command; the car does the work.
#pragma once

#include <string>

#include "engine/input/pointer_handler.h"
#include "engine/scene/scene.h"

namespace vx {

class CarCore;

class DashboardButton : public Component, public PointerHandler {
public:
    std::string Button_Name;

protected:
    virtual void press(CarCore& car);
    virtual void release(CarCore& car);
    /// The first finger has left the screen, wherever it was.
    virtual void endTouch(CarCore& car) { release(car); }

private:
    void onPointerDown() override;
    void onPointerUp() override;
    void onUpdate() override;
};

}  // namespace vx
