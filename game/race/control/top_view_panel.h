// The on-screen controls of the top view: move buttons that the player can switch off, and the way back to the cockpit.
#pragma once

#include "engine/scene/scene.h"

namespace vx {

class Text;

struct TopViewPanel {
    Ref<Object> TopView_Pannel;
    /// Its buttons, which the car shows and hides with those of the dashboard. Any may be missing.
    Ref<Object> L1_Button, L2_Button, R1_Button, R2_Button, F1_Button, F2_Button;
    /// Switches the panel on and off. It carries an image, and `switchLabel` its label.
    Ref<Object> ActivateControl_Btn;
    Ref<Text> switchLabel;
    /// Beside the switch: what pressing it does.
    Ref<Text> switchHint;
    Ref<Object> TV_Cockpit_Btn;
    /// Where that button lies on a narrow and on a nearly square screen.
    Vec2 TV_iPhone_Pos{0};
    Vec2 TV_ipad_Pos{0};
    /// The player's choice, which every opening of the top view restores.
    bool isShowControls = true;

    void ShowHide();
    /// Shows the switch, and the panel if the player wants it.
    void showControls() const;
    void hide() const;
    /// Fits the main camera and the cockpit button to the shape of the screen.
    void Check_TopViewBtn_Pos() const;
};

}  // namespace vx
