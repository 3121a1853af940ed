/*
 * Puts a racer's figures on the hexagon's captions, in bold by tags, and tints its base.
 */
#include "game/online/race/info_hex.h"

#include "engine/render/mesh_renderer.h"

namespace vx {

void Info_Hex::UpdateInfoHex(Color color, const std::string& fuel, const std::string& name, const std::string& gear,
                             const std::string& position) {
    BaseHex_MeshR->material().color = color;
    Fuel_TextMesh->text = "Fuel: <b>" + fuel + "</b>";
    // The name is escaped, so that no tag in it changes the caption.
    PlayerName_TextMesh->text = "<b>" + escapeTags(name) + "</b>";
    Gear_TextMesh->text = "Gear: <b>" + gear + "</b>";
    Position_TextMesh->text = "Pos: <b>" + position + "</b>";
}

}  // namespace vx
