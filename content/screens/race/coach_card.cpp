/*
 * Shows a lesson's current advice on a plate at the top of the screen. The card asks for the
 * advice anew in every frame and rewrites all its parts from it, keeping no state of its own
 * between frames. The update finds those parts by name and by child order, so the layout in the
 * builder and the lookups must change together.
 */
#include "content/screens/race/coach_card.h"

#include <algorithm>

#include "content/car/dashboard_layout.h"
#include "content/models/shared.h"
#include "content/screens/race/arrows.h"
#include "game/race/car/car_core.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

/// [0 picture, 1 lettering, 2 icon]: the dashboard's button again, or the advice's icon.
void showSign(Object& sign, const Advice& advice, const dashboard::Button* button) {
    // A button with a caption shows that lettering; one without gets a drawn arrow or sign.
    const bool isDrawn = button && !button->caption;
    Image& face = sign.get<Image>();
    face.borderColor = button ? button->color : advice.iconColor;
    face.color = kInk.mixed(face.borderColor, 0.2f);
    sign.child(0).setActive(isDrawn);
    if (isDrawn) {
        // Shared under a key such as "sign L1", because this runs in every frame and the drawing
        // need not be made again.
        sign.child(0).get<Image>().texture =
            sharedTexture("sign " + advice.button, [&] { return buttonSign(advice.button); });
    }
    sign.child(1).get<Text>().text = button && !isDrawn ? button->caption : "";
    Text& symbol = sign.child(2).setActive(!button).get<Text>();
    symbol.text = advice.icon;
    symbol.color = advice.iconColor;
}

void showAdvice(Object& card, const Advice& advice) {
    // An empty or unknown name gives null, and the sign then falls back to the advice's icon.
    const auto found = std::ranges::find(dashboard::kButtons, advice.button, &dashboard::Button::name);
    const dashboard::Button* button = found == dashboard::kButtons.end() ? nullptr : &*found;
    showSign(card.child("Sign"), advice, button);
    card.child("Words/Headline/Heading").get<Text>().text = advice.heading;
    card.child("Words/Text").get<Text>().text = advice.text;
    Object& key = card.child("Words/Headline/Key").setActive(button && advice.showsKey);
    if (button) key.child(0).get<Text>().text = std::string("Key ") + button->key;
    // A progress of 0 still shows the bar, only empty.
    card.child("Words/Progress").setActive(advice.progress >= 0).child(0).get<Image>().fill.amount = advice.progress;
}

}  // namespace

Widget coachCard(std::string name, std::function<Advice()> advise) {
    const Widget sign =
        hexagon(kInk, 120,
                {picture().size(60, 60).at(Anchor::Center), figure("", 40).textColor(kText).at(Anchor::Center),
                 icon("flag", 56).at(Anchor::Center)})
            .name("Sign")
            .edit<Image>([](Image& image) { image.borderWidth = 4; });
    const Widget headline =
        row({heading("").name("Heading").fontSize(34).oneLine().flex(), chip("", kGold).name("Key")}).name("Headline");
    const Widget progress = box(kLine).name("Progress").height(6).radius(3).add(box(kGo).fill().radius(3));
    return plate({sign,
                  column({headline, label().name("Text").fontSize(25), progress}).name("Words").gap(kGapSmall).flex()})
        .name(std::move(name))
        .gap(24)
        .padding(24, 16)
        .width(920)
        .at(Anchor::Top, 0, kEdgeMargin)
        .passThrough()
        .everyFrame([advise = std::move(advise)](Object& card) {
            // Fading keeps the card active, so advise is still called after the attempt is over
            // and must cope with that.
            card.get<UiRect>().opacity = CarCore::ins()->isOver() ? 0 : 1;
            showAdvice(card, advise());
        });
}

}  // namespace vx
