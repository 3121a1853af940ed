// What several screens of the menu are made of.
#include <cmath>

#include "content/screens/menu_screens.h"
#include "engine/core/format.h"

namespace vx {

using namespace kit;
using namespace theme;

// Asks for the balance anew through the live text, so nothing has to refresh the plate after
// credits are won or spent.
Widget balancePlate() {
    return creditsPlate().minSize(0, kControlHeight).liveText([] { return creditsText(app().VorlixCredits); });
}

// The balance's plate with its background and border cleared, so that a price does not look like a
// second balance. The amount is fixed when the tag is built; only its wording is redone.
Widget priceTag(int credits) {
    return creditsPlate()
        .name("Price")
        .background(kClear)
        .border(kClear)
        .padding(kGapSmall, 0)
        .alignSelf(Align::Start)
        .liveText([credits] { return creditsText(credits); });
}

namespace {

// Takes the text as a finished widget, so that both forms of `topic` share one layout and differ
// only in whether their label is fixed or live.
Widget topicOf(std::string iconName, std::string name, Widget text) {
    return panel({hexagon(kAccent, 160, {icon(std::move(iconName), 80)}).alignSelf(Align::Start),
                  heading(std::move(name)), std::move(text)})
        .gap(24)
        .padding(48);
}

}  // namespace

Widget topic(std::string iconName, std::string name, std::string text) {
    return topicOf(std::move(iconName), std::move(name), label(std::move(text)));
}

Widget topic(std::string iconName, std::string name, std::function<std::string()> text) {
    return topicOf(std::move(iconName), std::move(name), label().liveText(std::move(text)));
}

// The caller gets it hidden and has to show it. `extras` go to `screen` apart from the body,
// outside the centred column.
Widget articleScreen(std::string name, Action back, std::string lead, Widgets topics, Widgets extras) {
    const Widget body =
        column({label(std::move(lead)).fontSize(34).textColor(kMuted), grid(3, std::move(topics)).gap(24)})
            .gap(48)
            .justify(Align::Center)
            .flex();
    return screen(std::move(name), std::move(back), {body}, std::move(extras)).hidden();
}

}  // namespace vx
