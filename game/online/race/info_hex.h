// The hexagon that a spectator sees on the road under a standing car, with the racer's figures.
#pragma once

#include <string>

#include "engine/render/caption.h"
#include "engine/scene/component.h"

namespace vx {

class MeshRenderer;

class Info_Hex final : public Component {
public:
    Ref<MeshRenderer> BaseHex_MeshR;
    Ref<Caption> Fuel_TextMesh, PlayerName_TextMesh, Gear_TextMesh, Position_TextMesh;

    void UpdateInfoHex(Color color, const std::string& fuel, const std::string& name, const std::string& gear,
                       const std::string& position);
};

}  // namespace vx
