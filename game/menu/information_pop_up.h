// The one message pop-up of a race scene. A message that arrives while another shows is added on a new line and
// makes the pop-up blink, and only its newest few lines stay; it hides 5 scaled seconds after the last.
#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace vx {

class Text;

class Information_PopUp : public Component {
public:
    static Ref<Information_PopUp> Instance() { return instanceOf<Information_PopUp>(); }

    /// The message is rich text: escape what came from other players.
    void ShowMessage(const std::string& message, bool show = true);
    void deactive_btn();
    /// The blink has been played.
    void deactive_Blink_Anim() { blinking = false; }

    Ref<Text> Message_txt;
    /// For a race that goes on while the player's own time stands still, where the messages would pile up.
    bool countsRealTime = false;
    // What the pop-up's animation follows.
    bool AnimState = false;
    bool blinking = false;

private:
    void onUpdate() override;

    float timer = 0;
};

}  // namespace vx
