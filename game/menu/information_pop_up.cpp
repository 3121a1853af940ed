#include "game/menu/information_pop_up.h"

#include "engine/ui/text.h"

namespace vx {
namespace {

constexpr float kSecondsShown = 5;

}  // namespace

void Information_PopUp::ShowMessage(const std::string& message, bool show) {
    if (!show) return deactive_btn();
    blinking = AnimState;
    Message_txt->text = AnimState ? Message_txt->text + "\n" + message : message;
    AnimState = true;
    timer = 0;
}

// The text stays, to be seen while the pop-up slides away.
void Information_PopUp::deactive_btn() { AnimState = blinking = false; }

void Information_PopUp::onUpdate() {
    if (!AnimState) return;
    timer += countsRealTime ? kFrameTime : deltaTime();
    if (timer > kSecondsShown) deactive_btn();
}

}  // namespace vx
