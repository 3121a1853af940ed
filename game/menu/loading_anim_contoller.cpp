/*
 * Places both pictures by linear interpolation: limits of 100 and 300 with a factor of 0.25 give
 * 150.
 */
#include "game/menu/loading_anim_contoller.h"

#include "engine/ui/ui_rect.h"

namespace vx {

void LoadingAnimContoller::Animate(float load_percentage) {
    if (load_percentage <= 0) return;
    Top_Rect->position = {0, Top_Min + (Top_Max - Top_Min) * load_percentage};
    Bottom_Rect->position = {0, Bottom_Min + (Bottom_Max - Bottom_Min) * load_percentage};
}

}  // namespace vx
