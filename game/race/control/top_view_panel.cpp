/*
 * Shows, hides and fits the controls of the top view. A press of the switch flips `isShowControls`
 * and redraws through `showControls`, while `hide` leaves that choice alone, so the next showing
 * restores it.
 */
#include "game/race/control/top_view_panel.h"

#include "engine/core/format.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace vx {

void TopViewPanel::ShowHide() {
    isShowControls = !isShowControls;
    showControls();
}

void TopViewPanel::showControls() const {
    // Without a panel the switch is left untouched too; with one, the switch and its label must
    // exist.
    if (!TopView_Pannel) return;
    TopView_Pannel->setActive(isShowControls);
    // The switch stays active even when the panel is off, or the player could not turn it on
    // again.
    ActivateControl_Btn->setActive(true).get<Image>().color = isShowControls ? kWhite : kGrey;
    Text& label = *switchLabel;
    label.text = isShowControls ? "BUTTONS \n ON" : "BUTTONS \n OFF";
    label.color = isShowControls ? kBlack : kWhite;
    if (switchHint) {
        switchHint->text = isShowControls ? "Press to hide the move buttons" : "Press to show the move buttons";
    }
}

void TopViewPanel::hide() const {
    for (const Ref<Object>& part : {TopView_Pannel, ActivateControl_Btn, TV_Cockpit_Btn}) {
        if (part) part->setActive(false);
    }
}

void TopViewPanel::Check_TopViewBtn_Pos() const {
    // Height as a percentage of width: 2048 by 1536 gives 75, nearly square; 1920 by 1080 gives
    // 56, narrow.
    const int percent = roundToInt(100 * screenSize().y / screenSize().x);
    const bool nearlySquare = percent >= 74;
    Camera::main()->fieldOfView = nearlySquare ? 55 : 45;
    TV_Cockpit_Btn->get<UiRect>().position = nearlySquare ? TV_ipad_Pos : TV_iPhone_Pos;
    logInfo((nearlySquare ? "<color=lime>iPad Aspect Ratio: " : "<color=lime>iPhone Aspect Ratio: ") +
            toText(static_cast<float>(percent) / 100) + "</color>");
}

}  // namespace vx
