/*
 * Builds the window of hints in the menu and the small dot that can mark another widget. All five
 * tips sit in one column inside a scroll area, each hidden and bound to its own controller field,
 * so the controller picks a tip by showing its object. Two of them also bind their text, so that
 * lines can be added later.
 */
#include "content/screens/menu_screens.h"

namespace vx {
namespace {

using namespace kit;
using namespace theme;

Widget tip(Ref<Object>& field, std::string text) {
    return column({label(std::move(text)).fontSize(24)}).name("Tip").hidden().bind(field);
}

/// A tip to which the game adds lines.
Widget tip(Ref<Object>& field, Ref<Text>& shown, std::string text) { return tip(field, std::move(text)).bind(shown); }

}  // namespace

// A radius of half the size makes the square a circle. The negative margin pushes it a little over
// the corner of whatever it is placed on.
Widget tipMarker(Ref<Object>& marker) {
    return box(kAccent)
        .name("Marker")
        .size(24, 24)
        .radius(12)
        .border(kText)
        .at(Anchor::TopRight, -4)
        .hidden()
        .bind(marker);
}

Widget tipWindow(MainMenu_Controller& menu) {
    // The two tips with a bound text end in a blank line, so that what is added starts a new
    // paragraph.
    const Widget allTips = column({
        tip(menu.Tips_1, menu.eventsTip,
            "<b>Race other players.</b> Enter one of these events under Online Heats:\n\n"),
        tip(menu.Tips_2,
            "<b>Count the cells.</b> Your car moves one cell for every gear, so shift down before a corner. The "
            "Driving School teaches it step by step, and every lesson pays Vorlix Credits."),
        tip(menu.Tips_3,
            "<b>Racing is better with rivals.</b> Invite a friend by e-mail, then meet in a private room and "
            "build a track together."),
        tip(menu.Tips_4,
            "<b>Make it yours.</b> Set the volume, the language and the picture quality under Settings. A "
            "lower quality runs more smoothly on a slow computer."),
        tip(menu.Tips_1_GPE, menu.grandPrixTip,
            "<b>Grand prix events.</b> Qualify, reach the final and race for these prizes:\n\n"),
    });
    // The vertical margin leaves room for a row of controls at the top edge. The scroll area has a
    // fixed height, so a long list of events scrolls and doesn't stretch the window.
    return panel({
                     row({icon("lightbulb", 40, kGold), heading("Tip").flex(),
                          iconButton("close", "Close tip", hide(menu.Tips_Main_Panel))}),
                     scroll(allTips).height(180),
                 })
        .name("Tips")
        .padding(kGapLarge, 24)
        .gap(kGapSmall)
        .width(700)
        .at(Anchor::TopRight, kEdgeMargin, kEdgeMargin + kControlHeight + kGap)
        .hidden()
        .bind(menu.Tips_Main_Panel);
}

}  // namespace vx
