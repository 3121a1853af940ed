// The billboards of level 6, which show lessons and pictures that change with the lap.
#pragma once

#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/scene.h"

namespace vx {

class L6_Billboards final : public Component {
public:
    /// The face behind a text.
    TextureRef Black_Texture;
    std::vector<Ref<Object>> billboards;

    /// A lap without entries changes nothing.
    void Update_BillBoard_Text(int PlayerLapNo);
};

}  // namespace vx
