// An aid for placing dashboard buttons: it keeps the name of the object under the pointer.
#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace vx {

class Check_Button_Hit final : public Component {
public:
    /// Of the last object hit; it stays while the pointer is over nothing.
    std::string ButtonName;
    Vec2 MousePos{0};

private:
    void onUpdate() override;
};

}  // namespace vx
