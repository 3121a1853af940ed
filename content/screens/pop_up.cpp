/*
 * Builds a message plate and animates it from the state of its Information_PopUp. In each late
 * update the animation reads that component's flags, moves two values of its own between 0 and 1,
 * and writes them to the plate's opacity, place and colour. Both components sit on the root rather
 * than on the plate, so they stay active while the plate is switched off.
 */
#include "content/screens/pop_up.h"

#include "content/kit/kit.h"
#include "game/menu/information_pop_up.h"

namespace vx {
namespace {

using namespace kit;

constexpr int kPopUpOrder = 20;
constexpr float kSlideSeconds = 0.2f;
constexpr float kSlideDistance = 48;
constexpr float kBlinkSeconds = 0.4f;

/// Runs in real time, so that a message also appears while play is paused.
class PopUpAnimation : public Component {
public:
    Ref<Information_PopUp> popUp;
    Ref<Object> plate;

private:
    // Remembers the y that the builder's inset gave, since every later frame overwrites it.
    void onStart() override { restY_ = plate->get<UiRect>().position.y; }

    void onLateUpdate() override {
        shown_ = moveTowards(shown_, popUp->AnimState ? 1 : 0, kFrameTime / kSlideSeconds);
        // A blink jumps to full glow at once, then fades over kBlinkSeconds.
        glow_ = popUp->blinking ? 1 : moveTowards(glow_, 0, kFrameTime / kBlinkSeconds);
        popUp->deactive_Blink_Anim();

        plate->setActive(shown_ > 0);
        UiRect& rect = plate->get<UiRect>();
        rect.opacity = shown_;
        // Squaring slows the plate as it arrives: at shown_ 0 it is 48 away, at 0.5 it is 48 *
        // 0.25 = 12, at 1 it rests.
        rect.position.y = restY_ + kSlideDistance * (1 - shown_) * (1 - shown_);
        plate->get<Image>().color = theme::kInk.withAlpha(0.92f).mixed(theme::kSelection, glow_ * 0.5f);
    }

    float restY_ = 0;
    float shown_ = 0;
    float glow_ = 0;
};

}  // namespace

Information_PopUp& buildInformationPopUp(float inset, Object* screen) {
    Object& root =
        screen ? layer("Information_PopUp", {}).mount(*screen) : canvas("Information_PopUp", {}, kPopUpOrder);
    if (const Ref<Object> hud = screen ? screen->findChild("HUD") : nullptr)
        root.setSiblingIndex(hud->siblingIndex() + 1);
    auto& popUp = root.add<Information_PopUp>();
    auto& animation = root.add<PopUpAnimation>();
    animation.popUp = popUp;
    animation.plate = column({label().name("Message").bold().fontSize(30).centered().bind(popUp.Message_txt)})
                          .name("PopUp")
                          .width(720)
                          .padding(theme::kGapLarge, 20)
                          .background(theme::kInk)
                          .border(theme::kSelection)
                          .radius(theme::kRadius)
                          .at(Anchor::Top, 0, inset)
                          .passThrough()
                          .hidden()
                          .mount(root);
    return popUp;
}

}  // namespace vx
