#include "game/app/ad_net_bill_boards.h"

#include "engine/render/mesh_renderer.h"
#include "game/app/comunication.h"

namespace vx {

void AdNet_BillBoards::Look_AdNet() {
    const Vec3 player = Player->position();
    // About the upright only, or those beside the car would tip over it.
    for (const Ref<Object>& board : Look_BillBoards) board->lookAt({player.x, board->position().y, player.z});
}

void AdNet_BillBoards::Activate_AdNet() {
    if (!app().AdNet_Ad) return;
    for (const Ref<Object>& board : BillBoards) board->get<MeshRenderer>().material().texture = app().AdNet_Ad;
}

}  // namespace vx
