#include "content/app_object.h"
#include "content/kit/kit.h"
#include "content/scenes/scene_table.h"

namespace vx {

void buildMainMenuScene() {
    using namespace kit;
    buildAppObject();
    canvas("Canvas", {box(theme::kInk).fill(), logo(160).at(Anchor::Center)});
}

}  // namespace vx
