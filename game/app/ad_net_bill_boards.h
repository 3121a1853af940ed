// The billboards beside the first driving-school tracks.
#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace vx {

class AdNet_BillBoards : public Component {
public:
    /// Those that can show the app object's advert; each has a mesh renderer.
    std::vector<Ref<Object>> BillBoards;
    /// Those that turn toward the player.
    std::vector<Ref<Object>> Look_BillBoards;
    Ref<Object> Player;

    void Look_AdNet();
    /// Without an advert the billboards keep their own pictures.
    void Activate_AdNet();

private:
    void onStart() override { Look_AdNet(); }
};

}  // namespace vx
