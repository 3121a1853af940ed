#include "game/menu/information_pop_up.h"

#include "engine/ui/text.h"

namespace vx {
namespace {

constexpr float kSecondsShown = 5;
/// Of the messages that pile up, the newest lines stay, so that the pop-up never covers the screen.
constexpr int kMostLines = 4;

std::string lastLines(const std::string& text) {
    std::size_t start = text.size();
    for (int lines = 0; lines < kMostLines && start != std::string::npos && start > 0; ++lines) {
        start = text.rfind('\n', start - 1);
    }
    return start == std::string::npos || start == 0 ? text : text.substr(start + 1);
}

}  // namespace

void Information_PopUp::ShowMessage(const std::string& message, bool show) {
    if (!show) return deactive_btn();
    blinking = AnimState;
    Message_txt->text = lastLines(AnimState ? Message_txt->text + "\n" + message : message);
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
